// The staff workbooks of NhanVien: the staff list and seniority exports and
// the three imports.
#include "danhsachnhanvien.h"
#include "dataaccess.h"
#include "nhanvien.h"
#include "xlsxcell.h"
#include "xlsxdocument.h"
#include "xlsxformat.h"

#include <dqreconnect.h>

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

// The bank written for every employee inserted from a workbook.
const QString kNganHangMacDinh = QStringLiteral("Vietcombank");

// Template paths sit under reports next to the executable. Example: mau("mau_tham_nien.xlsx")
// gives the application directory followed by /reports/mau_tham_nien.xlsx.
QString mau(const char *ten)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/reports/") + QLatin1String(ten);
}

// The columns of an employee inserted from the sheet "NV": placeholder k of
// the insert (1 to 39) takes column k + 1 of the row, checked as its
// NHAN_VIEN column holds it.
struct CotNhanVien {
    // Chu is text of at most doRong characters, So a whole number from 0, Co a flag of 0 or 1,
    // Ngay a date from 1900 on, and NgaySinh and NgayVao the bounded dates below.
    enum Kieu { Chu, So, Co, Ngay, NgaySinh, NgayVao };
    const char *ten; // for the user
    Kieu kieu;
    int doRong;      // characters (Chu)
};

// The order of this table must match placeholders 1 to 39 of the insert. Example: k 3 is "họ và
// tên", bound to :hoVaTen and read from column 4. k 2 is the employee id, in column 3.
const CotNhanVien kCotNhanVien[39] = {
    {"phòng ban", CotNhanVien::Chu, 20},
    {"mã nhân viên", CotNhanVien::Chu, 100},
    {"họ và tên", CotNhanVien::Chu, 255},
    {"chức vụ", CotNhanVien::So, 0},
    {"điện thoại", CotNhanVien::Chu, 50},
    {"số BHXH", CotNhanVien::Chu, 50},
    {"số bảo hiểm", CotNhanVien::Chu, 50},
    {"nơi đăng ký bảo hiểm", CotNhanVien::Chu, 255},
    {"ngày đăng ký bảo hiểm", CotNhanVien::Ngay, 0},
    {"số tài khoản", CotNhanVien::Chu, 50},
    {"ngày sinh", CotNhanVien::NgaySinh, 0},
    {"số CMND", CotNhanVien::Chu, 50},
    {"ngày cấp", CotNhanVien::Ngay, 0},
    {"nơi cấp", CotNhanVien::Chu, 255},
    {"tổng quát", CotNhanVien::Chu, 255},
    {"trình độ chuyên môn", CotNhanVien::Chu, 255},
    {"ngành", CotNhanVien::Chu, 255},
    {"loại hình đào tạo", CotNhanVien::Chu, 255},
    {"không qua đào tạo", CotNhanVien::Co, 0},
    {"CNKTKCN", CotNhanVien::Co, 0},
    {"CNNHD3T", CotNhanVien::Co, 0},
    {"SC3D12", CotNhanVien::Co, 0},
    {"trung cấp", CotNhanVien::Co, 0},
    {"cao đẳng", CotNhanVien::Co, 0},
    {"đại học", CotNhanVien::Co, 0},
    {"giới tính", CotNhanVien::Chu, 10},
    {"dân tộc", CotNhanVien::Chu, 100},
    {"tôn giáo", CotNhanVien::Chu, 100},
    {"địa chỉ hộ khẩu", CotNhanVien::Chu, 255},
    {"nguyên quán", CotNhanVien::Chu, 255},
    {"học việc từ", CotNhanVien::Ngay, 0},
    {"thử việc từ", CotNhanVien::Ngay, 0},
    {"hợp đồng 1", CotNhanVien::Chu, 255},
    {"hợp đồng 2", CotNhanVien::Chu, 255},
    {"hợp đồng 3", CotNhanVien::Chu, 255},
    {"ngày vào", CotNhanVien::NgayVao, 0},
    {"email", CotNhanVien::Chu, 255},
    {"kinh nghiệm", CotNhanVien::Chu, 255},
    {"ghi chú", CotNhanVien::Chu, 255},
};

// A birth date lies between 1900 and today; a start date not more than a
// year ahead; other dates from 1900 on.
QVariant ngaySinhO(DongNhap &dong, int cot)
{
    return dong.ngay(cot, NhapExcel::ngayDau(), QDate::currentDate(), QStringLiteral("ngày sinh"));
}

QVariant ngayVaoO(DongNhap &dong, int cot)
{
    // Unlike the birth date, the latest accepted start date is one year after today.
    return dong.ngay(cot, NhapExcel::ngayDau(), QDate::currentDate().addYears(1), QStringLiteral("ngày vào"));
}

// Whether any of the columns of the row holds something.
bool coGiaTri(const DongNhap &dong, std::initializer_list<int> cot)
{
    // This returns at the first column that is not empty. Example: for {2, 7, 8} with only column
    // 7 filled, it returns true, so the row is read. A row with all listed columns empty is passed
    // over without a message.
    for (int c : cot)
        if (!dong.trong(c))
            return true;
    return false;
}

} // namespace

bool NhanVien::xuatDanhSachNhanVien(const QString &tenFile)
{
    QSqlQueryModel model;
    Sql::setQuery(&model, DanhSachNhanVien::cauLenh(DanhSachNhanVien::Kieu::XuatExcel));
    // QSqlQueryModel fetches rows in batches. Without this loop, rowCount would cover only the
    // rows fetched so far.
    while (model.canFetchMore())
        model.fetchMore();
    QXlsx::Document xlsx(mau("mau_danh_sach.xlsx"));
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c) {
            const QVariant v = model.index(r, c).data();
            // Every cell is written as text. A date becomes yyyy-MM-dd, and any other value
            // becomes its string form.
            const QString text = v.type() == QVariant::Date ? v.toDate().toString(Qt::ISODate) : v.toString();
            // Rows start at sheet row 4, under the template's heading. Model column c goes to
            // sheet column c + 1.
            xlsx.write(r + 4, c + 1, text);
        }
    return xlsx.saveAs(tenFile);
}

bool NhanVien::xuatThamNien(const QString &, const QString &tenFile)
{
    QSqlQueryModel model;
    // Only employees with DA_NGHI false are exported. The left join keeps employees without a
    // position, and their title is written empty.
    Sql::setQuery(&model, QStringLiteral("SELECT NHAN_VIEN.NHANVIENID,HO_VA_TEN,TEN_CHUC_VU,NGAY_KY_HD FROM NHAN_VIEN left join "
                                  "CHUC_VU on CHUC_VU.CHUCVUID = NHAN_VIEN.CHUCVUID where DA_NGHI =false order by "
                                  "PHONGBANID"));
    while (model.canFetchMore())
        model.fetchMore();
    QXlsx::Format o;
    o.setBorderStyle(QXlsx::Format::BorderThin);
    o.setNumberFormat(QStringLiteral("#,###"));
    o.setHorizontalAlignment(QXlsx::Format::AlignHCenter);
    // The signing date keeps the template's day/month/year: "#,###" would
    // show it as a day number.
    QXlsx::Format oNgay;
    oNgay.setBorderStyle(QXlsx::Format::BorderThin);
    oNgay.setHorizontalAlignment(QXlsx::Format::AlignHCenter);
    QXlsx::Document xlsx(mau("mau_tham_nien.xlsx"));
    xlsx.write(QStringLiteral("G1"), QStringLiteral("Ngày lập ") + QDate::currentDate().toString(QStringLiteral("d/M/yyyy")));
    for (int i = 0; i < model.rowCount(); ++i) {
        const int r = i + 4;
        // Column 1 numbers the rows starting from i, so the first row shows 0.
        xlsx.write(r, 1, i, o);
        xlsx.write(r, 2, model.index(i, 0).data().toString(), o);
        xlsx.write(r, 3, model.index(i, 1).data().toString(), o);
        xlsx.write(r, 4, model.index(i, 2).data().toString(), o);
        // A NULL signing date gives an invalid QDate. The cell is then written empty, so it still
        // gets its border.
        const QDate ky = model.index(i, 3).data().toDate();
        if (ky.isValid())
            xlsx.write(r, 5, ky, oNgay);
        else
            xlsx.write(r, 5, QString(), oNgay);
    }
    return xlsx.saveAs(tenFile);
}

KetQuaNhap NhanVien::themTuExcel(const QString &duongDan)
{
    KetQuaNhap kq;
    const auto xlsx = moSoNhap(duongDan, &kq);
    // When the workbook cannot be opened or lacks the sheet, kq is returned as those calls left
    // it, and nothing is written.
    if (!xlsx || !chonTrangNhap(*xlsx, QStringLiteral("NV"), &kq))
        return kq;
    // The member query serves every statement of this object, so it is cleared before a new
    // statement is prepared.
    query.clear();
    query.prepare(QStringLiteral(
        "INSERT INTO NHAN_VIEN(TEN_NGAN_HANG,PHONGBANID,NHANVIENID,HO_VA_TEN,CHUCVUID,TEL,SO_BHXH,SO_BAO_HIEM,"
        "NOI_DANG_KY_BH,NGAY_DANG_KY_BH,SO_TAI_KHOAN_NGAN_HANG,NGAY_SINH,SO_CMND,NGAY_CAP,NOI_CAP,TONG_QUAT,"
        "TRINH_DO_CHUYEN_MON,NGANH,LOAI_HINH_DAO_TAO,KHONG_QUA_DAO_TAO,CNKTKCN,CNNHD3T,SC3D12,TRUNG_CAP,CAO_DANG,"
        "DAI_HOC,GIOI_TINH,DAN_TOC,TON_GIAO,HK_DIACHI,NGUYEN_QUAN,HOC_VIEC_TU,THU_VIEC_TU,HOP_DONG_1,HOP_DONG_2,"
        "HOP_DONG_3,NGAY_VAO, EMAIL,KINH_NGHIEM,GHI_CHU) VALUES (:tenNganHang,:phongbanid,:nhanvienid,:hoVaTen,"
        ":chucvuid,:tel,:soBHXH,:soBaoHiem,:noiDangKyBh,:ngayDangKyBh,:soTaiKhoanNganHang,:ngaySinh,:soCmnd,"
        ":ngayCap,:noiCap,:tongQuat,:trinhDoChuyenMon,:nganh,:loaiHinhDaoTao,:khongQuaDaoTao,:cnktkcn,:cnnhd3t,"
        ":sc3d12,:trungCap,:caoDang,:daiHoc,:gioiTinh,:danToc,:tonGiao,:hkDiachi,:nguyenQuan,:hocViecTu,"
        ":thuViecTu,:hopDong1,:hopDong2,:hopDong3,:ngayVao,:email,:kinhNghiem,:ghiChu)"));
    for (int hang = 5; hang <= 84; ++hang) {
        // One watch is made per row. When a row fails and dungKhiMatKetNoi reports true for this
        // watch, the import stops instead of skipping the row.
        const ConnectionWatch::LossWatch mat;
        DongNhap dong(*xlsx, hang);
        // Column 3 holds the employee id: a row without one is no employee.
        if (dong.trong(3)) {
            bool coDuLieu = false;
            for (int c = 2; c <= 40 && !coDuLieu; ++c)
                coDuLieu = !dong.trong(c);
            if (coDuLieu)
                kq.boQuaDong(hang, QStringLiteral("không có mã nhân viên"));
            continue;
        }
        QVariantList giaTri;
        for (int k = 1; k <= 39; ++k) {
            const CotNhanVien &cot = kCotNhanVien[k - 1];
            const QString ten = QString::fromUtf8(cot.ten);
            QVariant v;
            switch (cot.kieu) {
            case CotNhanVien::Chu: {
                const QString t = dong.vanBan(k + 1, cot.doRong, ten);
                // An empty cell is bound as a typed null string, so the column gets NULL, not an
                // empty text.
                v = t.isEmpty() ? QVariant(QVariant::String) : QVariant(t);
                break;
            }
            case CotNhanVien::So:
                // An empty or refused cell leaves v invalid, and it is then bound as a typed null
                // integer.
                v = dong.soNguyen(k + 1, 0, NhapExcel::intMax, ten);
                if (!v.isValid())
                    v = QVariant(QVariant::Int);
                break;
            case CotNhanVien::Co:
                // Not null: an empty cell is false.
                v = dong.soNguyen(k + 1, 0, 1, ten);
                if (!v.isValid())
                    v = 0;
                break;
            case CotNhanVien::Ngay:
            case CotNhanVien::NgaySinh:
            case CotNhanVien::NgayVao:
                v = cot.kieu == CotNhanVien::NgaySinh ? ngaySinhO(dong, k + 1)
                    : cot.kieu == CotNhanVien::NgayVao
                        ? ngayVaoO(dong, k + 1)
                        : dong.ngay(k + 1, NhapExcel::ngayDau(), QDate(9999, 12, 31), ten);
                // A date that was not accepted, or an empty cell, becomes a typed null date.
                if (!v.isValid())
                    v = QVariant(QVariant::Date);
                break;
            }
            giaTri << v;
        }
        // The id is taken from value 1, which is column 3.
        const QString id = giaTri.at(1).toString();
        // The existence check runs only when the row has passed its cell checks, so a bad row
        // costs no query.
        if (dong.hopLe() && tonTai(id))
            dong.boQua(QStringLiteral("đã có nhân viên mã %1").arg(id));
        if (!dong.hopLe()) {
            if (kq.dungKhiMatKetNoi(mat, hang))
                break;
            kq.boQuaDong(hang, dong.lyDo());
            continue;
        }
        // Values are bound by position. Position 0 is the bank, and positions 1 to 39 take the
        // values in table order.
        query.bindValue(0, kNganHangMacDinh);
        for (int k = 1; k <= 39; ++k)
            query.bindValue(k, giaTri.at(k - 1));
        if (Sql::exec(query)) {
            qDebug() << "them thanh cong";
            ++kq.soDongDaNhap;
        } else {
            qDebug() << "Khong the them. " << query.lastError().text();
            if (kq.dungKhiMatKetNoi(mat, hang))
                break;
            kq.boQuaDong(hang,
                         QStringLiteral("không thêm được %1 (%2)").arg(id, DQReconnect::userText(query.lastError())));
        }
    }
    return kq;
}

KetQuaNhap NhanVien::nhapNgaySinhNgayVao(const QString &duongDan)
{
    KetQuaNhap kq;
    const auto xlsx = moSoNhap(duongDan, &kq);
    if (!xlsx || !chonTrangNhap(*xlsx, QStringLiteral("Goc"), &kq))
        return kq;
    query.clear();
    // A cell without a date leaves that stored date as it is.
    query.prepare(QStringLiteral("update NHAN_VIEN set NGAY_SINH = COALESCE(:ngaySinh, NGAY_SINH),"
                                 "NGAY_VAO=COALESCE(:ngayVao, NGAY_VAO) where NHANVIENID = :nvid"));
    for (int hang = 4; hang <= 81; ++hang) {
        const ConnectionWatch::LossWatch mat;
        DongNhap dong(*xlsx, hang);
        // Only rows with something in column 2, 7 or 8 are read.
        if (!coGiaTri(dong, {2, 7, 8}))
            continue;
        const QString id = dong.vanBan(2, 100, QStringLiteral("mã nhân viên"));
        const QVariant sinh = ngaySinhO(dong, 8);
        const QVariant vao = ngayVaoO(dong, 7);
        if (dong.hopLe() && id.isEmpty())
            dong.boQua(QStringLiteral("không có mã nhân viên"));
        // This comes after the id check, so a row with dates but no id is reported. A row with an
        // id but neither date is passed over without counting it.
        if (dong.hopLe() && !sinh.isValid() && !vao.isValid())
            continue; // nothing to write
        // An update of an id that does not exist changes no row yet still succeeds. This check is
        // what lets such a row be reported.
        if (dong.hopLe() && !tonTai(id))
            dong.boQua(QStringLiteral("không có nhân viên mã %1").arg(id));
        if (!dong.hopLe()) {
            if (kq.dungKhiMatKetNoi(mat, hang))
                break;
            kq.boQuaDong(hang, dong.lyDo());
            continue;
        }
        // Example: a row with only a start date in column 7 binds a null birth date, so NGAY_SINH
        // keeps its stored value.
        query.bindValue(0, sinh.isValid() ? sinh : QVariant(QVariant::Date));
        query.bindValue(1, vao.isValid() ? vao : QVariant(QVariant::Date));
        query.bindValue(2, id);
        qDebug() << "ngay vao" << xlsx->read(hang, 7).toString();
        if (Sql::exec(query)) {
            ++kq.soDongDaNhap;
        } else {
            qDebug() << "Khong the cap nhat ngay sinh, ngay vao " << query.lastError().text() << id;
            if (kq.dungKhiMatKetNoi(mat, hang))
                break;
            kq.boQuaDong(hang,
                         QStringLiteral("không ghi được cho %1 (%2)").arg(id,
                                        DQReconnect::userText(query.lastError())));
        }
    }
    return kq;
}

KetQuaNhap NhanVien::nhapLuongCoBan(const QString &duongDan)
{
    KetQuaNhap kq;
    // No sheet is named: the one the workbook opens with is read.
    const auto xlsx = moSoNhap(duongDan, &kq);
    // Only the workbook has to open here. A missing sheet cannot stop this import.
    if (!xlsx)
        return kq;
    query.clear();
    query.prepare(QStringLiteral("update NHAN_VIEN set LUONG_CO_BAN=:luongCoBan where NHANVIENID = :nvid"));
    for (int hang = 7; hang <= 78; ++hang) {
        const ConnectionWatch::LossWatch mat;
        DongNhap dong(*xlsx, hang);
        // Rows with columns 2 and 5 both empty are passed over without a message.
        if (!coGiaTri(dong, {2, 5}))
            continue;
        const QString id = dong.vanBan(2, 100, QStringLiteral("mã nhân viên"));
        // A basic salary is a whole number of dong above 0.
        const QVariant luong = dong.soNguyen(5, 1, NhapExcel::intMax, QStringLiteral("lương cơ bản"));
        if (dong.hopLe() && id.isEmpty())
            dong.boQua(QStringLiteral("không có mã nhân viên"));
        // A row with an id but an empty or refused salary is reported by id. Example: a salary of
        // 0 falls below the minimum of 1.
        if (dong.hopLe() && !luong.isValid())
            dong.boQua(QStringLiteral("%1 không có lương cơ bản").arg(id));
        // As with the dates, an update of a missing id would succeed without changing anything.
        // Checking first lets the row be reported.
        if (dong.hopLe() && !tonTai(id))
            dong.boQua(QStringLiteral("không có nhân viên mã %1").arg(id));
        if (!dong.hopLe()) {
            if (kq.dungKhiMatKetNoi(mat, hang))
                break;
            kq.boQuaDong(hang, dong.lyDo());
            continue;
        }
        query.bindValue(0, luong);
        query.bindValue(1, id);
        qDebug() << "tien luong " << xlsx->read(hang, 7).toString();
        if (Sql::exec(query)) {
            ++kq.soDongDaNhap;
        } else {
            qDebug() << query.lastError().text() << id;
            if (kq.dungKhiMatKetNoi(mat, hang))
                break;
            kq.boQuaDong(hang,
                         QStringLiteral("không ghi được cho %1 (%2)").arg(id,
                                        DQReconnect::userText(query.lastError())));
        }
    }
    return kq;
}

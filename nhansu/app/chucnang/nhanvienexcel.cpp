// The staff workbooks of NhanVien: the staff list and seniority exports and
// the three imports.
#include "danhsachnhanvien.h"
#include "dataaccess.h"
#include "nhanvien.h"
#include "xlsxcell.h"
#include "xlsxdocument.h"
#include "xlsxformat.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <cmath>
#include <limits>

namespace {

// The bank written for every employee inserted from a workbook.
const QString kNganHangMacDinh = QStringLiteral("Vietcombank");

QString mau(const char *ten)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/reports/") + QLatin1String(ten);
}

// A cell's value for the server: NULL when empty, otherwise as the cell
// holds it (text, number, date).
QVariant giaTriO(const QXlsx::Document &xlsx, int hang, int cot)
{
    const QVariant v = xlsx.read(hang, cot);
    if (!v.isValid() || v.isNull() || (v.type() == QVariant::String && v.toString().trimmed().isEmpty()))
        return QVariant(QVariant::String);
    if (v.type() == QVariant::DateTime)
        return v.toDateTime().date();
    return v;
}

// A date in the cell: a date value, or a text day/month/year or ISO date.
QDate ngayCuaO(const QVariant &v)
{
    if (v.type() == QVariant::Date)
        return v.toDate();
    if (v.type() == QVariant::DateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    for (const char *dd : {"d/M/yyyy", "yyyy-M-d"}) {
        const QDate d = QDate::fromString(t, QLatin1String(dd));
        if (d.isValid())
            return d;
    }
    return QDate();
}

QString vanBanO(const QXlsx::Document &xlsx, int hang, int cot)
{
    return xlsx.read(hang, cot).toString().trimmed();
}

} // namespace

bool NhanVien::xuatDanhSachNhanVien(const QString &tenFile)
{
    QSqlQueryModel model;
    Sql::setQuery(&model, DanhSachNhanVien::cauLenh(DanhSachNhanVien::Kieu::XuatExcel));
    while (model.canFetchMore())
        model.fetchMore();
    QXlsx::Document xlsx(mau("mau_danh_sach.xlsx"));
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c) {
            const QVariant v = model.index(r, c).data();
            const QString text = v.type() == QVariant::Date ? v.toDate().toString(Qt::ISODate) : v.toString();
            xlsx.write(r + 4, c + 1, text);
        }
    return xlsx.saveAs(tenFile);
}

bool NhanVien::xuatThamNien(const QString &, const QString &tenFile)
{
    QSqlQueryModel model;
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
        xlsx.write(r, 1, i, o);
        xlsx.write(r, 2, model.index(i, 0).data().toString(), o);
        xlsx.write(r, 3, model.index(i, 1).data().toString(), o);
        xlsx.write(r, 4, model.index(i, 2).data().toString(), o);
        const QDate ky = model.index(i, 3).data().toDate();
        if (ky.isValid())
            xlsx.write(r, 5, ky, oNgay);
        else
            xlsx.write(r, 5, QString(), oNgay);
    }
    return xlsx.saveAs(tenFile);
}

void NhanVien::themTuExcel(const QString &duongDan)
{
    QXlsx::Document xlsx(duongDan);
    xlsx.selectSheet(QStringLiteral("NV"));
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
        // Column 3 holds the employee id: a row without one is no employee.
        if (vanBanO(xlsx, hang, 3).isEmpty())
            continue;
        query.bindValue(0, kNganHangMacDinh);
        for (int k = 1; k <= 39; ++k) {
            qDebug() << xlsx.read(hang, k + 2).toString();
            // The seven training flags (positions 19 to 25) are not null:
            // an empty cell is false.
            QVariant v = giaTriO(xlsx, hang, k + 1);
            if (k >= 19 && k <= 25 && v.isNull())
                v = 0;
            query.bindValue(k, v);
        }
        if (Sql::exec(query))
            qDebug() << "them thanh cong";
        else
            qDebug() << "Khong the them. " << query.lastError().text();
    }
}

void NhanVien::nhapNgaySinhNgayVao(const QString &duongDan)
{
    QXlsx::Document xlsx(duongDan);
    xlsx.selectSheet(QStringLiteral("Goc"));
    query.clear();
    // A cell without a date leaves that stored date as it is.
    query.prepare(QStringLiteral("update NHAN_VIEN set NGAY_SINH = COALESCE(:ngaySinh, NGAY_SINH),"
                                 "NGAY_VAO=COALESCE(:ngayVao, NGAY_VAO) where NHANVIENID = :nvid"));
    for (int hang = 4; hang <= 81; ++hang) {
        const QString id = vanBanO(xlsx, hang, 2);
        if (id.isEmpty())
            continue;
        const QDate sinh = ngayCuaO(xlsx.read(hang, 8));
        const QDate vao = ngayCuaO(xlsx.read(hang, 7));
        query.bindValue(0, sinh.isValid() ? QVariant(sinh) : QVariant(QVariant::Date));
        query.bindValue(1, vao.isValid() ? QVariant(vao) : QVariant(QVariant::Date));
        query.bindValue(2, id);
        qDebug() << "ngay vao" << xlsx.read(hang, 7).toString();
        if (!Sql::exec(query))
            qDebug() << "Khong the cap nhat ngay sinh, ngay vao " << query.lastError().text() << id;
    }
}

void NhanVien::nhapLuongCoBan(const QString &duongDan)
{
    QXlsx::Document xlsx(duongDan);
    query.clear();
    query.prepare(QStringLiteral("update NHAN_VIEN set LUONG_CO_BAN=:luongCoBan where NHANVIENID = :nvid"));
    for (int hang = 7; hang <= 78; ++hang) {
        const QString id = vanBanO(xlsx, hang, 2);
        if (id.isEmpty())
            continue;
        // Only a whole amount that fits the column.
        const QVariant o = xlsx.read(hang, 5);
        bool ok = false;
        const double so = o.type() == QVariant::String ? o.toString().trimmed().toDouble(&ok) : o.toDouble(&ok);
        if (!ok || std::floor(so) != so || so < std::numeric_limits<int>::min() ||
            so > std::numeric_limits<int>::max())
            continue;
        query.bindValue(0, static_cast<int>(so));
        query.bindValue(1, id);
        qDebug() << "tien luong " << xlsx.read(hang, 7).toString();
        if (!Sql::exec(query))
            qDebug() << query.lastError().text() << id;
    }
}

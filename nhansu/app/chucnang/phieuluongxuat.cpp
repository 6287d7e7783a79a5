// The payroll workbooks of a period: pay detail, bank transfers, pay and
// spending, insurance, meals and rice vouchers. Each fills its template from
// "reports" beside the program and saves it under the caller's name; the
// database is only read. Amounts go in as whole numbers (sums in 64 bits),
// day counts with their halves.
#include "phieuluong.h"

#include "amountinwords.h"
#include "chamcong.h"
#include "dataaccess.h"
#include "nhansu.h"
#include "taikhoan.h"
#include "xlsxdocument.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace {

// Half up to a whole number.
qint64 lamTron(double x)
{
    // Adds one half and takes the floor, so halves go up: 2.5 gives 3, and -2.5 gives -2 because
    // floor(-2.0) is -2.
    return static_cast<qint64>(std::floor(x + 0.5));
}

// An amount as read: a whole number when it is one (NULL reads as 0), else
// the value itself, never narrowed to single precision.
QVariant soTien(const QVariant &v)
{
    // A value that is whole and below 9.0e15 in size, which is under 2^53, is exactly
    // representable as a double, so the cast to qint64 loses nothing. For example, 1500000.0
    // becomes the integer 1500000, while 1500.5 stays a double.
    const double x = v.toDouble();
    if (x == std::floor(x) && std::fabs(x) < 9.0e15)
        return static_cast<qint64>(x);
    return x;
}

// A day count: a number with its halves.
QVariant soNgayO(const QVariant &v)
{
    // The value is passed through as a double, so 21.5 days stays 21.5. A NULL reads as 0.
    return v.toDouble();
}

// QStringList::value returns an empty string when the last-login list has fewer than two entries,
// so the preparer's cell is then left blank instead of failing.
QString nguoiLap()
{
    return TaiKhoan::lastLogin().value(1);
}

// The template's path inside the "reports" folder of the executable's directory. The name is taken
// as Latin-1.
QString duongDanMau(const char *ten)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/reports/") + QLatin1String(ten);
}

// Opens the template; false (with a debug line) when it cannot be read.
bool mauDaMo(const QXlsx::Document &xlsx)
{
    // True only when the template's package was loaded. The callers stop before writing anything
    // when it was not.
    if (xlsx.isLoadPackage())
        return true;
    qDebug() << "Khong mo duoc mau" << xlsx.fileName() << xlsx.errorString();
    return false;
}

// Writes the filled workbook under the caller's name. The template file itself is never
// overwritten.
bool luu(QXlsx::Document &xlsx, const QString &tenFile)
{
    if (xlsx.saveAs(tenFile))
        return true;
    qDebug() << "Khong luu duoc tep" << tenFile << xlsx.errorString();
    return false;
}

// "Giám đốc" and "Người lập" in row `nhan`, the names `cach` rows below.
void kyTen(QXlsx::Document &xlsx, int nhan, int cach, int cotGiamDoc, int cotNguoiLap, const QString &giamDoc)
{
    // With nhan 17 and cach 6, the two labels go in row 17 and the names in row 23, each pair
    // sharing its column.
    xlsx.write(nhan, cotGiamDoc, QStringLiteral("Giám đốc"));
    xlsx.write(nhan + cach, cotGiamDoc, giamDoc);
    xlsx.write(nhan, cotNguoiLap, QStringLiteral("Người lập"));
    xlsx.write(nhan + cach, cotNguoiLap, nguoiLap());
}

// DIEN_GIAI of the period; false when it has no row.
bool dienGiai(int kyId, QString *ten)
{
    // An invalid QVariant means the period has no row; *ten is then left untouched.
    const QVariant v = Sql::value(QStringLiteral("select DIEN_GIAI from KY where KYID = :kyid"), {kyId});
    if (!v.isValid())
        return false;
    *ten = v.toString();
    return true;
}

// A format that carries only a border style, applied to each data cell written with it.
QXlsx::Format luoi(QXlsx::Format::BorderStyle kieu)
{
    QXlsx::Format f;
    f.setBorderStyle(kieu);
    return f;
}

// The pay detail columns F to AL: the query's fifth to last columns, each
// an amount or a day count.
const bool kLaSoNgay[] = {
    false, false, true,  false, true,  false, false, true,  false, false, false, // F..P
    false, false, false, false, false, false, false, false, false, false, false, // Q..AA
    false, false, false, false, false, false, false, false, false, false, false, // AB..AL
};

} // namespace

bool PhieuLuong::xuatChiTietLuong(int kyId, const QString &tenFile)
{
    if (tenFile.isEmpty())
        return false;
    // Every export starts from a fresh copy of its template in memory, so cells the code does not
    // write keep the template's contents.
    QXlsx::Document xlsx(duongDanMau("mau_chitiet_luong.xlsx"));
    if (!mauDaMo(xlsx))
        return false;
    const QXlsx::Format thin = luoi(QXlsx::Format::BorderThin);

    // Overtime and duty pay are whole dong in FLOAT columns: read at their
    // exact value, not the server's six-digit text (see Sql::floatColumn).
    // The day counts are written as the server shows them.
    QSqlQuery q(QSqlDatabase::database());
    QString loi;
    // A failed query is only logged. Because the loop below checks isActive, the workbook is then
    // saved with no data rows.
    if (!Sql::exec(
            q,
            QStringLiteral(
                "select PHIEU_LUONG.NHANVIENID,HO_VA_TEN,TEN_CHUC_VU,TEN_PHONG_BAN,PHIEU_LUONG.LUONG_CO_BAN,"
                "PHIEU_LUONG.LUONG_THOI_GIAN,TONG_SO_NGAY_CONG,LUONG_THUC_TE, NG_SN,NG_LDTTNCT,"
                "CAST(NG_LUONG AS DOUBLE) AS NG_LUONG,NG_SNTTNCT,"
                "PC_105LCB,PC_TLHDQT,PC_DOC_HAI,PHIEU_LUONG.PHU_CAP_XANG,PC_TNHIEM,PC_KHAC,PHIEU_LUONG.PC_CONG,"
                "CAST(PHIEU_LUONG.TNB_NGAY_THUONG AS DOUBLE) AS TNB_NGAY_THUONG,"
                "CAST(TNB_CHU_NHAT AS DOUBLE) AS TNB_CHU_NHAT,CAST(TNB_LE AS DOUBLE) AS TNB_LE,"
                "THUONG_KK,THUONG_LE,TONG_THU_NHAP,"
                "PHIEU_LUONG.CKGT_BH105LCB,CKGT_THUONG_LE,CKGT_TUD1,CKGT_TAM_UNG,CKGT_TTK,TNCN_10_PHAN_TRAM,DUOC_LANH,"
                "TNCN_TNCTCGT,PHIEU_LUONG.SO_NGUOI_TRONG_GIA_DINH,TNCN_GTGC_TNDGT,TNCN_TINH_THUE,TNCN_PHAI_DONG from "
                "PHIEU_LUONG left join NHAN_VIEN on NHAN_VIEN.NHANVIENID = PHIEU_LUONG.NHANVIENID left join CHUC_VU "
                "on CHUC_VU.CHUCVUID = NHAN_VIEN.CHUCVUID left join PHONG_BAN on PHONG_BAN.PHONGBANID = "
                "NHAN_VIEN.PHONGBANID where KYID = :kyid  and PHIEU_LUONG.LUONG_THOI_GIAN > 0 order by "
                "NHAN_VIEN.PHONGBANID,PHIEU_LUONG.NHANVIENID"),
            {kyId}, &loi))
        qDebug() << "Khong lay duoc chi tiet luong" << loi;

    int n = 0;
    // Data rows start at row 7, and column A holds a 1-based counter. Query columns 4 to 36 land
    // in columns F to AL (2 + 4 = 6, 2 + 36 = 38), and kLaSoNgay[c - 4] picks the writer. For
    // example, c = 6 (TONG_SO_NGAY_CONG) is index 2, so it is written as a day count.
    while (q.isActive() && q.next()) {
        const int r = 7 + n;
        xlsx.write(r, 1, n + 1, thin);
        for (int c = 0; c < 4; ++c)
            xlsx.write(r, 2 + c, q.value(c).toString(), thin);
        for (int c = 4; c < 37; ++c) {
            const QVariant v = q.value(c);
            xlsx.write(r, 2 + c, kLaSoNgay[c - 4] ? soNgayO(v) : soTien(v), thin);
        }
        ++n;
    }

    {
        // The block limits the attendance object's life to this one read of the period's required
        // days, which is written to I2.
        ChamCong chamCong(kyId);
        xlsx.write(QStringLiteral("I2"), static_cast<double>(chamCong.soNgayQuyDinh()));
    }
    xlsx.write(QStringLiteral("B2"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // With 20 slips the data fills rows 7 to 26. The labels then go in row 30 and the names in row
    // 36, the director in column B and the preparer in column F.
    kyTen(xlsx, n + 10, 6, 2, 6, NhanSu::tenGiamDoc);
    return luu(xlsx, tenFile);
}

bool PhieuLuong::xuatTraLuongNganHang(int kyId, const QString &tenFile)
{
    if (tenFile.isEmpty())
        return false;
    QXlsx::Document xlsx(duongDanMau("mau_tra_luong_nh.xlsx"));
    if (!mauDaMo(xlsx))
        return false;
    // One format serves every cell of a row: thin border, centred, and a "#,###" number format
    // that affects only the amount column.
    QXlsx::Format grid = luoi(QXlsx::Format::BorderThin);
    grid.setNumberFormat(QStringLiteral("#,###"));
    grid.setHorizontalAlignment(QXlsx::Format::AlignHCenter);

    m_query.clear();
    QString loi;
    // Only slips with a positive DUOC_LANH are listed. The right join keeps a slip even when no
    // employee row matches, leaving SO_CMND empty.
    if (!Sql::exec(m_query,
                   QStringLiteral("select PHIEU_LUONG.NHANVIENID,PHIEU_LUONG.TEN_NHAN_VIEN,"
                                  "PHIEU_LUONG.SO_TAI_KHOAN_NGAN_HANG,SO_CMND,DUOC_LANH,PHIEU_LUONG.TEN_NGAN_HANG,"
                                  "PHIEU_LUONG.GHI_CHU from NHAN_VIEN right join PHIEU_LUONG on PHIEU_LUONG.NHANVIENID = "
                                  "NHAN_VIEN.NHANVIENID where PHIEU_LUONG.DUOC_LANH>0 and  KYID = :kyid"),
                   {kyId}, &loi))
        qDebug() << "Khong lay duoc danh sach tra luong" << loi;
    // The rows first: the title lookup runs on another query.
    QList<QSqlRecord> dong;
    while (m_query.isActive() && m_query.next())
        dong << m_query.record();

    QString ky;
    if (dienGiai(kyId, &ky))
        xlsx.write(QStringLiteral("A2"), QStringLiteral("DANH SÁCH TRẢ LƯƠNG  QUA TÀI KHOẢN ") + ky);
    else
        qDebug() << "Khong the lay dien giai cua y ky nay" << kyId;

    const int n = dong.size();
    for (int i = 0; i < n; ++i) {
        const QSqlRecord &rec = dong.at(i);
        const int r = 4 + i;
        xlsx.write(r, 1, i + 1, grid);
        xlsx.write(r, 2, rec.value(0).toString(), grid);
        xlsx.write(r, 3, rec.value(1).toString(), grid);
        xlsx.write(r, 4, rec.value(2).toString(), grid);
        xlsx.write(r, 5, rec.value(3).toString(), grid);
        // DUOC_LANH is written as a whole number, so the total formula below sums integers.
        xlsx.write(r, 6, rec.value(4).toLongLong(), grid);
        xlsx.write(r, 7, rec.value(5).toString(), grid);
        xlsx.write(r, 8, rec.value(6).toString(), grid);
    }
    // The total row sits directly under the data. With 10 rows (rows 4 to 13) it goes in row 14
    // with =sum(F4:F13).
    xlsx.write(n + 4, 5, QStringLiteral("Tổng"));
    xlsx.write(n + 4, 6, QStringLiteral("=sum(F4:F%1)").arg(n + 3));

    // These merges cover B:C and G:H in the rows where kyTen writes: labels at n + 6, names six
    // rows lower, and the preparer in column 7, which is G.
    for (int r : {n + 6, n + 12}) {
        xlsx.mergeCells(QXlsx::CellRange(r, 2, r, 3));
        xlsx.mergeCells(QXlsx::CellRange(r, 7, r, 8));
    }
    kyTen(xlsx, n + 6, 6, 2, 7, NhanSu::tenGiamDoc.toUpper());
    return luu(xlsx, tenFile);
}

bool PhieuLuong::xuatBaoCaoChiLuong(const QString &tenFile, int kyId)
{
    if (tenFile.isEmpty())
        return false;
    QXlsx::Document xlsx(duongDanMau("mau_bc_chi_luong.xlsx"));
    if (!mauDaMo(xlsx))
        return false;
    QXlsx::Format trai;
    trai.setHorizontalAlignment(QXlsx::Format::AlignLeft);

    // The template's label of the salary line, written again when the line
    // moves down.
    const QString nhanLuong = xlsx.read(15, 2).toString();

    m_query.clear();
    QString loi;
    // Because the WHERE tests PHIEU_LUONG's KYID, departments without a slip in the period drop
    // out despite the left joins. Each remaining department's five sums go in columns C to G.
    if (!Sql::exec(m_query,
                   QStringLiteral(
                       "SELECT PHONG_BAN.TEN_PHONG_BAN,SUM(PHIEU_LUONG.DUOC_LANH),SUM(PHIEU_LUONG.THUONG_KK),"
                       "SUM(PHIEU_LUONG.TNCN_10_PHAN_TRAM), SUM(PHIEU_LUONG.PC_105LCB),"
                       "SUM(PHIEU_LUONG.BAO_HIEM_22_PHAN_TRAM) FROM PHONG_BAN LEFT JOIN NHAN_VIEN on "
                       "NHAN_VIEN.PHONGBANID = PHONG_BAN.PHONGBANID LEFT JOIN PHIEU_LUONG on NHAN_VIEN.NHANVIENID = "
                       "PHIEU_LUONG.NHANVIENID where KYID = :kyid GROUP by PHONG_BAN.PHONGBANID"),
                   {kyId}, &loi))
        qDebug() << "Khong lay duoc tong theo phong ban" << loi;
    int soPhong = 0;
    while (m_query.isActive() && m_query.next()) {
        // Department rows start at row 8. From the eighth department on, they overwrite the
        // template's salary line at row 15.
        const int r = 8 + soPhong;
        xlsx.write(r, 1, soPhong + 1);
        xlsx.write(r, 2, m_query.value(0).toString());
        for (int c = 1; c <= 5; ++c)
            xlsx.write(r, 2 + c, m_query.value(c).toLongLong());
        ++soPhong;
    }
    // Seven departments fit above the salary line; more push it and the
    // expenses down.
    const int doi = std::max(0, soPhong - 7);
    // With 9 departments (rows 8 to 16), doi is 2 and the salary line moves to row 17. With 7 or
    // fewer departments it stays at row 15.
    const int dongLuong = 15 + doi;

    m_query.clear();
    if (!Sql::exec(m_query,
                   QStringLiteral("SELECT KYID,CHITIEUID,SO_TIEN,GHI_CHU,LA_TIEN_MAC FROM CHI_TIEU where KYID = :kyid"),
                   {kyId}, &loi)) {
        qDebug() << "Khong the lay thong tin chi_tieu trong ky" << loi;
        return false;
    }
    // Expenses start just under the salary line. Their number is r - 14 - doi, so the first one (r
    // = 16 + doi) is 2, following the salary line's 1.
    int r = dongLuong + 1;
    while (m_query.next()) {
        xlsx.write(r, 1, r - 14 - doi);
        // The note spans columns B to G, and the amount goes in H.
        xlsx.mergeCells(QXlsx::CellRange(r, 2, r, 7));
        xlsx.write(r, 2, m_query.value(3).toString(), trai);
        xlsx.write(r, 8, m_query.value(2).toLongLong());
        ++r;
    }

    // The sum covers every slip of the period, including those whose department dropped out above.
    // A period with no slips sums to NULL, which reads as 0.
    const qint64 tong =
        Sql::value(QStringLiteral("select sum(DUOC_LANH) from PHIEU_LUONG where KYID = :kyid"), {kyId}).toLongLong();
    // When the line has moved, its old row now holds a department, so the number and the label
    // saved from row 15 are written again at the new row.
    if (doi > 0) {
        xlsx.write(dongLuong, 1, 1);
        xlsx.write(dongLuong, 2, nhanLuong);
    }
    xlsx.write(dongLuong, 8, tong);
    xlsx.write(dongLuong, 9, amountInWords(tong));

    // The signature labels go in the row right after the last expense, the names 8 rows below, and
    // the preparer in column H.
    kyTen(xlsx, r, 8, 2, 8, NhanSu::tenGiamDoc);
    return luu(xlsx, tenFile);
}

bool PhieuLuong::xuatBaoHiem(int kyId, const QString &tenFile)
{
    if (tenFile.isEmpty())
        return false;
    QXlsx::Document xlsx(duongDanMau("mau_bc_bao_hiem.xlsx"));
    if (!mauDaMo(xlsx))
        return false;
    const QXlsx::Format thin = luoi(QXlsx::Format::BorderThin);

    // The insurance amounts are FLOAT columns: read at their exact value.
    m_query.clear();
    QString loi;
    if (!Sql::exec(
            m_query,
            QStringLiteral(
                "SELECT PHIEU_LUONG.NHANVIENID,TEN_NHAN_VIEN,CHUC_VU,PHIEU_LUONG.LUONG_CO_BAN,PHIEU_LUONG.BHYT_LD,"
                "PHIEU_LUONG.BHXH_LD,PHIEU_LUONG.BHTN_LD,PHIEU_LUONG.TONG_BH_LD,PHIEU_LUONG.BHYT_CTY,"
                "PHIEU_LUONG.BHXH_CTY,PHIEU_LUONG.BHTN_CTY,PHIEU_LUONG.TONG_BH_CTY,"
                "CAST(PHIEU_LUONG.SO_TIEN_BHYT_LD AS DOUBLE) AS SO_TIEN_BHYT_LD,"
                "CAST(PHIEU_LUONG.SO_TIEN_BHXH_LD AS DOUBLE) AS SO_TIEN_BHXH_LD,"
                "CAST(PHIEU_LUONG.SO_TIEN_BHTN_LD AS DOUBLE) AS SO_TIEN_BHTN_LD,PHIEU_LUONG.PC_105LCB,"
                "CAST(PHIEU_LUONG.SO_TIEN_BHYT_CTY AS DOUBLE) AS SO_TIEN_BHYT_CTY,"
                "CAST(PHIEU_LUONG.SO_TIEN_BHXH_CTY AS DOUBLE) AS SO_TIEN_BHXH_CTY,"
                "CAST(PHIEU_LUONG.SO_TIEN_BHTN_CTY AS DOUBLE) AS SO_TIEN_BHTN_CTY,"
                "CAST(PHIEU_LUONG.SO_TIEN_TONG_BH_CTY AS DOUBLE) AS SO_TIEN_TONG_BH_CTY,PHIEU_LUONG.PHONG_BAN,NHAN_VIEN.PHONGBANID from PHIEU_LUONG left "
                "join NHAN_VIEN on NHAN_VIEN.NHANVIENID= PHIEU_LUONG.NHANVIENID where PHIEU_LUONG.LUONG_CO_BAN >0 and "
                "PHIEU_LUONG.KYID = :kyid order by NHAN_VIEN.PHONGBANID asc, NHAN_VIEN.NHANVIENID asc"),
            {kyId}, &loi))
        qDebug() << "Khong lay duoc danh sach bao hiem" << loi;
    // The rows are buffered before the title lookup, so that lookup's query cannot disturb the
    // reading of m_query.
    QList<QSqlRecord> dong;
    while (m_query.isActive() && m_query.next())
        dong << m_query.record();

    QString ky;
    if (dienGiai(kyId, &ky))
        xlsx.write(QStringLiteral("D1"), QStringLiteral("TRÍCH NỘP BẢO HIỂM ") + ky);
    else
        qDebug() << "Khong the lay dien giai cua ky ky nay" << kyId;

    // E to N: base salary, the employee's three shares and PC_105LCB, the
    // company's three shares and total, and that total plus PC_105LCB.
    const char *const cot[] = {"LUONG_CO_BAN",     "SO_TIEN_BHXH_LD",  "SO_TIEN_BHYT_LD",  "SO_TIEN_BHTN_LD",
                               "PC_105LCB",        "SO_TIEN_BHXH_CTY", "SO_TIEN_BHYT_CTY", "SO_TIEN_BHTN_CTY",
                               "SO_TIEN_TONG_BH_CTY"};
    // Nine sums for columns E to M, plus a tenth for column N.
    qint64 tong[10] = {};
    const int n = dong.size();
    for (int i = 0; i < n; ++i) {
        const QSqlRecord &rec = dong.at(i);
        const int r = 6 + i;
        xlsx.write(r, 1, i + 1, thin);
        xlsx.write(r, 2, rec.value(QStringLiteral("NHANVIENID")).toString(), thin);
        xlsx.write(r, 3, rec.value(QStringLiteral("TEN_NHAN_VIEN")).toString(), thin);
        xlsx.write(r, 4, rec.value(QStringLiteral("CHUC_VU")).toString(), thin);
        for (int c = 0; c < 9; ++c) {
            // Values are read by column name, so the select list's order does not matter here.
            const QVariant v = rec.value(QLatin1String(cot[c]));
            xlsx.write(r, 5 + c, soTien(v), thin);
            // The totals add each value rounded half up. Two cells showing 100.5 and 200.5
            // therefore give a total of 101 + 201 = 302, not 301.
            tong[c] += lamTron(v.toDouble());
        }
        // Column N is the company's insurance total plus PC_105LCB, rounded into the tenth sum the
        // same way.
        const double n14 = rec.value(QStringLiteral("SO_TIEN_TONG_BH_CTY")).toDouble()
                           + rec.value(QStringLiteral("PC_105LCB")).toDouble();
        xlsx.write(r, 14, soTien(n14), thin);
        tong[9] += lamTron(n14);
        // The department name goes in column P without a border.
        xlsx.write(r, 16, rec.value(QStringLiteral("PHONG_BAN")).toString());
    }
    // The totals row sits directly under the last employee: labelled in D, with the sums in E to
    // N.
    xlsx.write(n + 6, 4, QStringLiteral("Tổng: "), thin);
    for (int c = 0; c < 10; ++c)
        xlsx.write(n + 6, 5 + c, tong[c], thin);

    kyTen(xlsx, n + 8, 6, 2, 6, NhanSu::tenGiamDoc);
    return luu(xlsx, tenFile);
}

bool PhieuLuong::xuatDanhSachCom(int kyId, const QString &tenFile, const QString &dienGiaiKy)
{
    if (tenFile.isEmpty())
        return false;
    QXlsx::Document xlsx(duongDanMau("mau_danh_sach_com.xlsx"));
    if (!mauDaMo(xlsx))
        return false;
    const QXlsx::Format hair = luoi(QXlsx::Format::BorderHair);

    m_query.clear();
    QString loi;
    // Every attendance row of the period is selected. The comma join with THAM_SO pairs each of
    // those rows with each THAM_SO row.
    if (!Sql::exec(m_query,
                   QStringLiteral("select CHAMCONG.NHANVIENID,HO_VA_TEN,TEN_CHUC_VU,SO_NGAY_LAM_VIEC_HUONG_COM_TRUA,"
                                  "TIEN_COM_HO_TRO,PHONGBANID from CHAMCONG left join NHAN_VIEN on NHAN_VIEN.NHANVIENID "
                                  "= CHAMCONG.NHANVIENID left join CHUC_VU on CHUC_VU.CHUCVUID = NHAN_VIEN.CHUCVUID,"
                                  "THAM_SO where CHAMCONG.KYID = :kyid order by PHONGBANID"),
                   {kyId}, &loi))
        qDebug() << "Khong lay duoc danh sach com" << loi;

    xlsx.write(QStringLiteral("A2"), QStringLiteral("BẢNG THANH TOÁN TIỀN CƠM - ") + dienGiaiKy);
    xlsx.write(QStringLiteral("A3"), QDate::currentDate().toString(QStringLiteral("d/M/yyyy")));

    int n = 0;
    qint64 tong = 0;
    while (m_query.isActive() && m_query.next()) {
        const int r = 5 + n;
        const double ngay = m_query.value(3).toDouble();
        // Days and rate are each rounded half up before multiplying. For example, 21.5 days and a
        // rate of 30000 give 22 × 30000 = 660000, while column E still shows 21.5.
        const qint64 tien = lamTron(ngay) * lamTron(m_query.value(4).toDouble());
        xlsx.write(r, 1, n + 1);
        xlsx.write(r, 2, m_query.value(0).toString(), hair);
        xlsx.write(r, 3, m_query.value(1).toString(), hair);
        xlsx.write(r, 4, m_query.value(2).toString(), hair);
        xlsx.write(r, 5, ngay, hair);
        xlsx.write(r, 6, tien, hair);
        // Empty bordered cells keep the grid running through columns G and H.
        xlsx.write(r, 7, QString(), hair);
        xlsx.write(r, 8, QString(), hair);
        tong += tien;
        ++n;
    }
    // One empty row separates the data from the total. With 10 rows (rows 5 to 14), the total is
    // in row 16, the signature labels in row 17 and the names in row 23.
    xlsx.write(n + 6, 5, QStringLiteral("Tong"));
    xlsx.write(n + 6, 6, tong);
    kyTen(xlsx, n + 7, 6, 2, 6, NhanSu::tenGiamDoc);
    return luu(xlsx, tenFile);
}

bool PhieuLuong::xuatDanhSachPhieuGao(int kyId, const QString &tenFile, const QString &dienGiaiKy)
{
    if (tenFile.isEmpty())
        return false;
    QXlsx::Document xlsx(duongDanMau("mau_danh_phieu_gao.xlsx"));
    if (!mauDaMo(xlsx))
        return false;
    const QXlsx::Format thin = luoi(QXlsx::Format::BorderThin);
    QXlsx::Format dam;
    dam.setFontBold(true);
    dam.setHorizontalAlignment(QXlsx::Format::AlignHCenter);

    m_query.clear();
    QString loi;
    // Only slips flagged for rice vouchers are selected. The ordering by department keeps each
    // department's rows together, which the subtotal test below depends on.
    if (!Sql::exec(m_query,
                   QStringLiteral(
                       "select PHIEU_LUONG.NHANVIENID,HO_VA_TEN,TEN_CHUC_VU,GIA_TRI_PHIEU_GAO,CONCAT(PHIEU_LUONG."
                       "NHANVIENID,KYID) as PHIEUGAOID,TEN_PHONG_BAN,NHAN_VIEN.PHONGBANID from PHIEU_LUONG left join "
                       "NHAN_VIEN on NHAN_VIEN.NHANVIENID = PHIEU_LUONG.NHANVIENID left join CHUC_VU on "
                       "CHUC_VU.CHUCVUID = NHAN_VIEN.CHUCVUID left join PHONG_BAN on PHONG_BAN.PHONGBANID = "
                       "NHAN_VIEN.PHONGBANID,THAM_SO where PHIEU_LUONG.KYID = :kyid and DUOC_HUONG_PHIEU_GAO=true "
                       "order by NHAN_VIEN.PHONGBANID asc, NHAN_VIEN.NHANVIENID asc"),
                   {kyId}, &loi))
        qDebug() << "Khong lay duoc danh sach phieu gao" << loi;
    QList<QSqlRecord> dong;
    while (m_query.isActive() && m_query.next())
        dong << m_query.record();

    xlsx.write(QStringLiteral("A2"), QStringLiteral("DANH SÁCH CBNV CẤP PHIẾU GẠO - ") + dienGiaiKy);
    xlsx.write(QStringLiteral("A3"), QDate::currentDate().toString(QStringLiteral("d/M/yyyy")));

    int r = 5;
    qint64 tong = 0;
    qint64 tongPhong = 0;
    for (int i = 0; i < dong.size(); ++i) {
        const QSqlRecord &rec = dong.at(i);
        // The voucher value is rounded half up before it is written and summed.
        const qint64 giaTri = lamTron(rec.value(3).toDouble());
        xlsx.write(r, 1, i + 1);
        xlsx.write(r, 2, rec.value(0).toString(), thin);
        xlsx.write(r, 3, rec.value(1).toString(), thin);
        xlsx.write(r, 4, rec.value(2).toString(), thin);
        xlsx.write(r, 5, rec.value(5).toString(), thin);
        xlsx.write(r, 6, giaTri, thin);
        xlsx.write(r, 7, QString(), thin);
        // Column H repeats the row's sequence number.
        xlsx.write(r, 8, i + 1, thin);
        xlsx.write(r, 9, QString(), thin);
        xlsx.write(r, 10, QString(), thin);
        tongPhong += giaTri;
        tong += giaTri;
        ++r;
        // A department's block ends at the last record or when the next record's PHONGBANID
        // differs. For example, three rows of one department and two of another give rows 5 to 7,
        // a subtotal in row 8, rows 9 to 10, and a subtotal in row 11.
        const bool cuoiPhong = i + 1 == dong.size() || dong.at(i + 1).value(6) != rec.value(6);
        if (cuoiPhong) {
            // The subtotal's label spans columns A to E and is bold and centred; the running
            // department sum then restarts at 0.
            xlsx.mergeCells(QXlsx::CellRange(r, 1, r, 5));
            xlsx.write(r, 1, QStringLiteral("Tổng ") + rec.value(5).toString(), dam);
            xlsx.write(r, 6, tongPhong, dam);
            tongPhong = 0;
            ++r;
        }
    }
    // The grand total follows the last subtotal. In the example above it lands in row 12, with
    // signature labels in row 14 and names in row 20.
    xlsx.mergeCells(QXlsx::CellRange(r, 1, r, 5));
    xlsx.write(r, 1, QStringLiteral("Tổng số tiền"), dam);
    xlsx.write(r, 6, tong);
    kyTen(xlsx, r + 2, 6, 2, 6, NhanSu::tenGiamDoc.toUpper());
    return luu(xlsx, tenFile);
}

/*
 * Builds, loads, computes and stores an employee's pay slip for one period in PHIEU_LUONG, and
 * imports or deletes the period inputs it sums. The kCotPhieu table drives the slip's select,
 * insert and update statements and the reading, binding and resetting of its fields, so a column
 * is added in one place. The usual order is a load (layDuLieuTinhLuong from attendance and the
 * inputs, or layPhieuLuong from a stored slip), then tinhLuong, which fills the results only when
 * every amount fits, then them or capNhat. m_loi holds the error of the last statement run through
 * chay. Each workbook import writes an input row and recomputes the slip in one transaction.
 */
#include "phieuluong.h"
#include "nhanvien.h"

#include "chontepexcel.h"
#include "dataaccess.h"
#include "loginstate.h"
#include "lrreportengine.h"
#include "notifier.h"
#include "numbertext.h"
#include "typednumber.h"
#include "xlsxdocument.h"

#include <dqreconnect.h>

#include <QDate>
#include <QDebug>
#include <QInputDialog>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <variant>

namespace {

using Truong = std::variant<int PhieuLuong::*, float PhieuLuong::*, bool PhieuLuong::*, QString PhieuLuong::*>;

// A column of PHIEU_LUONG besides the two keys: its placeholder, its field,
// whether capNhat writes it (U) and whether layPhieuLuong reads it (L).
struct CotPhieu
{
    // ten is the column and gan its placeholder; u and l decide whether capNhat binds the column
    // and whether the loader's select list has it, while the insert always takes every column.
    const char *ten;
    const char *gan;
    // The member pointer's type picks both the QVariant kind bound for the column and the
    // conversion used when it is read back.
    Truong truong;
    bool u;
    bool l;
};

// In the order of the insert (the two keys come first).
const CotPhieu kCotPhieu[] = {
    {"NG_SN", ":ngSn", &PhieuLuong::NG_SN, true, true},
    {"NG_SNTTNCT", ":ngSnttnct", &PhieuLuong::NG_SNTTNCT, true, true},
    {"NG_LUONG", ":ngLuong", &PhieuLuong::NG_LUONG, true, true},
    {"NG_LDTTNCT", ":ngLdttnct", &PhieuLuong::NG_LDTTNCT, true, true},
    {"PC_105LCB", ":pc105Lcb", &PhieuLuong::PC_105LCB, true, true},
    {"PC_TLHDQT", ":pcTlhdqt", &PhieuLuong::PC_TLHDQT, true, true},
    {"PC_DOC_HAI", ":pcDocHai", &PhieuLuong::PC_DOC_HAI, true, true},
    {"PHU_CAP_XANG", ":pcXang", &PhieuLuong::PHU_CAP_XANG, true, true},
    {"PC_TNHIEM", ":pcTnhiem", &PhieuLuong::PC_TNHIEM, true, true},
    {"PC_KHAC", ":pcKhac", &PhieuLuong::PC_KHAC, true, true},
    {"PC_CONG", ":pcCong", &PhieuLuong::PC_CONG, true, true},
    {"TNB_NGAY_THUONG", ":tnbNgayThuong", &PhieuLuong::TNB_NGAY_THUONG, true, true},
    {"TNB_CHU_NHAT", ":tnbChuNhat", &PhieuLuong::TNB_CHU_NHAT, true, true},
    {"TNB_LE", ":tnbLe", &PhieuLuong::TNB_LE, true, true},
    {"THUONG_KK", ":thuongKk", &PhieuLuong::THUONG_KK, true, true},
    {"THUONG_LE", ":thuongLe", &PhieuLuong::THUONG_LE, true, true},
    {"TONG_THU_NHAP", ":tongThuNhap", &PhieuLuong::TONG_THU_NHAP, true, true},
    {"CKGT_BH105LCB", ":ckgtBh105lcb", &PhieuLuong::CKGT_BH105LCB, true, true},
    {"CKGT_THUONG_LE", ":ckgtThuongLe", &PhieuLuong::CKGT_THUONG_LE, true, true},
    {"CKGT_TUD1", ":ckgtTud1", &PhieuLuong::CKGT_TUD1, true, true},
    {"CKGT_TAM_UNG", ":ckgtTamUng", &PhieuLuong::CKGT_TAM_UNG, true, true},
    {"CKGT_TTK", ":ckgtTtk", &PhieuLuong::CKGT_TTK, true, true},
    {"CKGT_TNCN", ":ckgtTncn", &PhieuLuong::CKGT_TNCN, true, true},
    {"DUOC_LANH", ":duocLanh", &PhieuLuong::DUOC_LANH, true, true},
    {"TNCN_TNCTCGT", ":tncnTnctcgt", &PhieuLuong::TNCN_TNCTCGT, true, true},
    {"TNCN_GTGC_SN", ":tncnGtgcSn", &PhieuLuong::TNCN_GTGC_SN, true, true},
    {"TNCN_GTGC_TNDGT", ":tncnGtgcTndgt", &PhieuLuong::TNCN_GTGC_TNDGT, true, true},
    {"TNCN_TINH_THUE", ":tncnTinhThue", &PhieuLuong::TNCN_TINH_THUE, true, true},
    {"TNCN_PHAI_DONG", ":tncnPhaiDong", &PhieuLuong::TNCN_PHAI_DONG, true, true},
    {"CHUC_VU", ":chucVu", &PhieuLuong::CHUC_VU, true, true},
    {"LUONG_CO_BAN", ":luongCoBan", &PhieuLuong::LUONG_CO_BAN, true, true},
    {"LUONG_THOI_GIAN", ":luongThoiGian", &PhieuLuong::LUONG_THOI_GIAN, true, true},
    {"SO_NGAY_QUY_DINH", ":soNgayQuyDinh", &PhieuLuong::SO_NGAY_QUY_DINH, true, true},
    {"LUONG_THUC_TE", ":luongThucTe", &PhieuLuong::LUONG_THUC_TE, true, true},
    {"SO_NGUOI_TRONG_GIA_DINH", ":soNguoiTrongGiaDinh", &PhieuLuong::SO_NGUOI_TRONG_GIA_DINH, true, true},
    {"TEN_NHAN_VIEN", ":tenNhanVien", &PhieuLuong::TEN_NHAN_VIEN, false, false},
    {"CHU_DE_PHIEU_LUONG", ":chuDePhieuLuong", &PhieuLuong::CHU_DE_PHIEU_LUONG, false, false},
    {"TONG_SO_NGAY_CONG", ":tongSoNgayCong", &PhieuLuong::TONG_SO_NGAY_CONG, false, true},
    {"TNCN_10_PHAN_TRAM", ":tncn10PhanTram", &PhieuLuong::TNCN_10_PHAN_TRAM, true, true},
    {"BAO_HIEM_22_PHAN_TRAM", ":baoHiem22PhanTram", &PhieuLuong::BAO_HIEM_22_PHAN_TRAM, false, false},
    {"DUOC_HUONG_PHIEU_GAO", ":duocHuongPhieuGao", &PhieuLuong::DUOC_HUONG_PHIEU_GAO, false, false},
    {"SN_TRUC_NGAY_THUONG", ":m_trucNoiBoNgayThuong", &PhieuLuong::SN_TRUC_NGAY_THUONG, true, true},
    {"SN_TRUC_LE", ":m_trucNoiBoNgayLe", &PhieuLuong::SN_TRUC_LE, true, true},
    {"SN_TRUC_CHU_NHAT", ":m_trucNoiBoNgayChuNhat", &PhieuLuong::SN_TRUC_CHU_NHAT, true, true},
    {"SO_NGAY_HUONG_COM", ":soNgayHuongCom", &PhieuLuong::SO_NGAY_HUONG_COM, false, false},
    {"SO_TIEN_BI_GIAM", ":soTienBiGiam", &PhieuLuong::SO_TIEN_BI_GIAM, true, true},
    {"CHUA_TRA_SO_TIEN_BI_GIAM", ":chuaTraSoTienBiGiam", &PhieuLuong::CHUA_TRA_SO_TIEN_BI_GIAM, true, true},
    {"SO_TIEN_MAC", ":soTienMac", &PhieuLuong::SO_TIEN_MAC, true, true},
    {"SO_TAI_KHOAN_NGAN_HANG", ":soTaiKhoanNganHang", &PhieuLuong::SO_TAI_KHOAN_NGAN_HANG, false, true},
    {"TEN_NGAN_HANG", ":tenNganHang", &PhieuLuong::TEN_NGAN_HANG, false, true},
    {"GHI_CHU", ":ghiChu", &PhieuLuong::GHI_CHU, true, true},
    {"PHONG_BAN", ":phongBan", &PhieuLuong::PHONG_BAN, false, false},
};

// A field's value as it is bound: a float at its single-precision value, a
// text never as NULL.
QVariant giaTriCot(const PhieuLuong &p, const Truong &t)
{
    struct
    {
        const PhieuLuong &p;
        QVariant operator()(int PhieuLuong::*m) const { return p.*m; }
        QVariant operator()(float PhieuLuong::*m) const { return double(p.*m); }
        QVariant operator()(bool PhieuLuong::*m) const { return p.*m; }
        QVariant operator()(QString PhieuLuong::*m) const
        {
            // An empty but non-null text binds as an empty string, so a slip with no note stores
            // "" rather than NULL.
            return (p.*m).isNull() ? QStringLiteral("") : p.*m;
        }
    } v{p};
    return std::visit(v, t);
}

// Reads a loaded column into its field; NULL reads as 0, false or empty.
// The duty pays are whole dong: their fraction is dropped.
void docGiaTri(PhieuLuong &p, const CotPhieu &c, const QVariant &x)
{
    struct
    {
        PhieuLuong &p;
        const QVariant &x;
        bool boPhanLe;
        void operator()(int PhieuLuong::*m) const { p.*m = x.toInt(); }
        void operator()(float PhieuLuong::*m) const
        {
            // Only columns named with TNB_ lose their fraction, cut toward zero: 1234.7 read from
            // the server becomes 1234.0 and -1.5 becomes -1.0.
            p.*m = boPhanLe ? float(static_cast<int>(x.toDouble())) : x.toFloat();
        }
        void operator()(bool PhieuLuong::*m) const { p.*m = x.toBool(); }
        void operator()(QString PhieuLuong::*m) const { p.*m = x.toString(); }
    } v{p, x, qstrncmp(c.ten, "TNB_", 4) == 0};
    std::visit(v, c.truong);
}

// A column for a select list, a FLOAT one at its exact value (the figure that
// was computed, not the server's six-digit text of it).
QString cotChon(const CotPhieu &c)
{
    const QString ten = QStringLiteral("PHIEU_LUONG.") + QLatin1String(c.ten);
    // For NG_SN this gives Sql::floatColumn("PHIEU_LUONG.NG_SN"); int, bool and text columns go
    // into the list bare.
    return std::holds_alternative<float PhieuLuong::*>(c.truong) ? Sql::floatColumn(ten) : ten;
}

QString cauLenhTai()
{
    QStringList cot;
    // Only columns marked l are selected, and layPhieuLuong reads them by position in this same
    // order, so the flag and the reading loop must stay in step.
    for (const CotPhieu &c : kCotPhieu)
        if (c.l)
            cot << cotChon(c);
    // limit 1 makes a duplicated key pair load its first row instead of failing.
    return QStringLiteral("select ") + cot.join(QLatin1Char(','))
           + QStringLiteral(" from PHIEU_LUONG where NHANVIENID=:nhanvienid and KYID=:kyid limit 1");
}

QString cauLenhThem()
{
    // The keys come first, matching them(), which binds nhanVienIdPhieu and kyIdPhieu before the
    // columns.
    QStringList cot{QStringLiteral("NHANVIENID"), QStringLiteral("KYID")};
    QStringList gan{QStringLiteral(":nhanvienid"), QStringLiteral(":kyid")};
    for (const CotPhieu &c : kCotPhieu) {
        cot << QLatin1String(c.ten);
        gan << QLatin1String(c.gan);
    }
    return QStringLiteral("INSERT INTO PHIEU_LUONG (") + cot.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
           + gan.join(QLatin1Char(',')) + QStringLiteral(")");
}

// The placeholders are bound in the order they stand: the columns, then the
// two keys of the where clause.
QString cauLenhCapNhat()
{
    QStringList cot;
    for (const CotPhieu &c : kCotPhieu)
        if (c.u)
            cot << QLatin1String(c.ten) + QLatin1Char('=') + QLatin1String(c.gan);
    // The update never touches the keys, and its where clause takes the CapNhat keys, bound after
    // the columns.
    return QStringLiteral("update PHIEU_LUONG set ") + cot.join(QLatin1Char(','))
           + QStringLiteral(" where NHANVIENID=:nhanvienid and KYID = :kyid");
}

// The loader's row: attendance, employee, position, department and period
// with plain joins, and each period input summed on its own (the holiday
// bonus as the incentive bonus). The attendance figures are FLOAT columns,
// read at their exact value (see Sql::floatColumn).
const char kCauLenhDuLieu[] =
    "select CAST(CHAMCONG.TONG_SO_NGAY_CONG AS DOUBLE) AS TONG_SO_NGAY_CONG, "
    "CAST(CHAMCONG.SO_NGAY_QUY_DINH AS DOUBLE) AS SO_NGAY_QUY_DINH, "
    "CAST(CHAMCONG.TONG_NGOAI_GIO AS DOUBLE) AS TONG_NGOAI_GIO, CAST(CHAMCONG.NG_CHIUTHUE AS DOUBLE) AS NG_CHIUTHUE, "
    "CAST(CHAMCONG.TRUC_NOI_BO_NGAY_THUONG AS DOUBLE) AS TRUC_NOI_BO_NGAY_THUONG, "
    "CAST(CHAMCONG.TRUC_NOI_BO_CHU_NHAT AS DOUBLE) AS TRUC_NOI_BO_CHU_NHAT, "
    "CAST(CHAMCONG.TRUC_NOI_BO_LE AS DOUBLE) AS TRUC_NOI_BO_LE, CHAMCONG.DUOC_HUONG_PHIEU_GAO, "
    "CAST(CHAMCONG.SO_NGAY_LAM_VIEC_HUONG_COM_TRUA AS DOUBLE) AS SO_NGAY_LAM_VIEC_HUONG_COM_TRUA, "
    "NHAN_VIEN.LUONG_CO_BAN, NHAN_VIEN.LUONG_THOI_GIAN, NHAN_VIEN.PHU_CAP_DOC_HAI, NHAN_VIEN.PHU_CAP_TRACH_NHIEM, "
    "NHAN_VIEN.SO_NGUOI_TRONG_GIA_DINH, NHAN_VIEN.PHU_CAP_XANG, NHAN_VIEN.HO_VA_TEN, NHAN_VIEN.TEN_NGAN_HANG, "
    "NHAN_VIEN.SO_TAI_KHOAN_NGAN_HANG, CHUC_VU.TEN_CHUC_VU, PHONG_BAN.TEN_PHONG_BAN, "
    "KY.DIEN_GIAI, KY.THANG, KY.NAM, "
    "(select sum(THUONG.SO_TIEN) from THUONG "
    " where THUONG.NHANVIENID = CHAMCONG.NHANVIENID and THUONG.KYID = CHAMCONG.KYID) as THUONG_KK, "
    "(select sum(THUONG_LE.SO_TIEN) from THUONG_LE "
    " where THUONG_LE.NHANVIENID = CHAMCONG.NHANVIENID and THUONG_LE.KYID = CHAMCONG.KYID) as THUONG_LE, "
    "(select sum(TAM_UNGD1.SO_TIEN) from TAM_UNGD1 "
    " where TAM_UNGD1.NHANVIENID = CHAMCONG.NHANVIENID and TAM_UNGD1.KYID = CHAMCONG.KYID) as SO_TIEN_TAM_UNGD1, "
    "(select sum(TAM_UNG.SO_TIEN) from TAM_UNG "
    " where TAM_UNG.NHANVIENID = CHAMCONG.NHANVIENID and TAM_UNG.KYID = CHAMCONG.KYID) as TAM_UNG "
    "from CHAMCONG "
    "left join NHAN_VIEN on NHAN_VIEN.NHANVIENID = CHAMCONG.NHANVIENID "
    "left join CHUC_VU on CHUC_VU.CHUCVUID = NHAN_VIEN.CHUCVUID "
    "left join PHONG_BAN on PHONG_BAN.PHONGBANID = NHAN_VIEN.PHONGBANID "
    "left join KY on KY.KYID = CHAMCONG.KYID "
    "where CHAMCONG.NHANVIENID = :nhanvienid and CHAMCONG.KYID = :kyid limit 1";

// The loader's columns by position, in the order of its select list.
enum CotDuLieu {
    dlTongSoNgayCong,
    dlSoNgayQuyDinh,
    dlTongNgoaiGio,
    dlNgChiuThue,
    dlTrucNgayThuong,
    dlTrucChuNhat,
    dlTrucLe,
    dlDuocHuongPhieuGao,
    dlNgayHuongCom,
    dlLuongCoBan,
    dlLuongThoiGian,
    dlPhuCapDocHai,
    dlPhuCapTrachNhiem,
    dlSoNguoiTrongGiaDinh,
    dlPhuCapXang,
    dlHoVaTen,
    dlTenNganHang,
    dlSoTaiKhoan,
    dlTenChucVu,
    dlTenPhongBan,
    dlDienGiai,
    dlThang,
    dlNam,
    dlThuongKK,
    dlThuongLe,
    dlTamUngD1,
    dlTamUng,
};

// Its placeholders stand KYID first, then NHANVIENID; the call binds them in that order.
const char kCauLenhPhieuTruoc[] =
    "select CHUA_TRA_SO_TIEN_BI_GIAM,SO_TIEN_BI_GIAM from PHIEU_LUONG where KYID = :kyid and NHANVIENID =:nvid";
// Finds the earliest contract of the employee whose start falls between the two bounds, both
// included.
const char kCauLenhHopDong[] = "select TU_NGAY from HOP_DONG where TU_NGAY >= :gioiHanDau and "
                               "TU_NGAY <= :gioiHanCuoi and NHANVIENID =:nvid order by TU_NGAY limit 1";
// Binding order is KYID, then NHANVIENID, as xoaPhieuLuong passes them.
const char kCauLenhXoa[] = "delete from PHIEU_LUONG where KYID = :kyid and NHANVIENID = :nvid";

// A summed amount: whole dong, 0 for none.
int tongTien(const QVariant &x)
{
    // A NULL sum, for an employee without input rows, reads as 0; a sum beyond int is clamped, so
    // 3000000000 becomes 2147483647.
    const qint64 v = x.toLongLong();
    return v > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
         : v < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                               : int(v);
}

} // namespace

// The statements of the slip itself, each prepared at its first use and run
// again for every slip (a batch of a whole firm prepares each once).
struct PhieuLuong::CauLenh
{
    // All members are built together the first time cauLenh() is called and live as long as this
    // slip object.
    Sql::Statement tai{cauLenhTai()};
    Sql::Statement them{cauLenhThem()};
    Sql::Statement capNhat{cauLenhCapNhat()};
    Sql::Statement xoa{QLatin1String(kCauLenhXoa)};
    Sql::Statement duLieu{QLatin1String(kCauLenhDuLieu)};
    Sql::Statement phieuTruoc{QLatin1String(kCauLenhPhieuTruoc)};
    Sql::Statement hopDong{QLatin1String(kCauLenhHopDong)};
};

PhieuLuong::PhieuLuong()
    : m_query(QSqlDatabase::database())
{
    // Forward-only suits the single-pass deletes run through m_query and lets the driver skip
    // caching rows.
    m_query.setForwardOnly(true);
}

PhieuLuong::~PhieuLuong() = default;

PhieuLuong::CauLenh &PhieuLuong::cauLenh()
{
    // Built lazily so a slip object that only prints or deletes never prepares the slip's
    // statements.
    if (!m_cauLenh)
        m_cauLenh = std::make_unique<CauLenh>();
    return *m_cauLenh;
}

bool PhieuLuong::chay(Sql::Statement &cauLenh, const QVariantList &giaTri)
{
    const bool ok = cauLenh.exec(giaTri);
    // A success clears m_loi, so m_loi.isValid() tells whether the last statement run through chay
    // failed; xoaThuongLe depends on this to tell a missing slip from an unreadable one.
    m_loi = ok ? QSqlError() : cauLenh.lastError();
    return ok;
}

bool PhieuLuong::layPhieuLuong(const QString &nhanVienId, int kyId)
{
    // The keys are set before the query, so they hold the requested pair even when the load fails.
    nhanVienIdPhieu = nhanVienId;
    kyIdPhieu = kyId;
    Sql::Statement &tai = cauLenh().tai;
    if (!chay(tai, {nhanVienId, kyId})) {
        qDebug() << "Khong the thuc thi lenh: " << m_loi.text();
        return false;
    }
    QSqlQuery &q = tai.query();
    // No row is not an error: m_loi stays empty, which callers read as the employee having no slip
    // in the period.
    if (!q.next()) {
        qDebug() << "khong co du lieu. " << q.lastError().text();
        return false;
    }
    // The columns stand in the select list in the order of the table.
    int i = 0;
    // Fields whose column is not marked l keep whatever value they held before the load.
    for (const CotPhieu &c : kCotPhieu)
        if (c.l)
            docGiaTri(*this, c, q.value(i++));
    return true;
}

QString PhieuLuong::cacCotPhieu()
{
    // Lists every column, with both keys qualified by the table, for select statements built
    // elsewhere; float columns again come at their exact value.
    QStringList cot{QStringLiteral("PHIEU_LUONG.NHANVIENID"), QStringLiteral("PHIEU_LUONG.KYID")};
    for (const CotPhieu &c : kCotPhieu)
        cot << cotChon(c);
    return cot.join(QLatin1Char(','));
}

bool PhieuLuong::them()
{
    // The values follow cauLenhThem's order: the two keys, then every column of kCotPhieu.
    QVariantList gia{nhanVienIdPhieu, kyIdPhieu};
    gia.reserve(int(std::size(kCotPhieu)) + 2);
    for (const CotPhieu &c : kCotPhieu)
        gia << giaTriCot(*this, c.truong);
    if (!chay(cauLenh().them, gia)) {
        qDebug() << "Khong the them moi bang luong " << m_loi.text();
        return false;
    }
    return true;
}

bool PhieuLuong::capNhat()
{
    QVariantList gia;
    gia.reserve(int(std::size(kCotPhieu)));
    for (const CotPhieu &c : kCotPhieu)
        if (c.u)
            gia << giaTriCot(*this, c.truong);
    // The update's keys are the CapNhat pair, not the Phieu pair set by the loads; a caller must
    // set them before calling, as nhap and xoaThuongLe do.
    gia << nhanVienIdCapNhat << kyIdCapNhat;
    if (!chay(cauLenh().capNhat, gia)) {
        qDebug() << "Khong the cap nhat phieu luong " << m_loi.text();
        return false;
    }
    return true;
}

void PhieuLuong::datLai()
{
    // Everything, texts, flags and counts included: nothing of the previous
    // employee may reach the next one's slip.
    nhanVienIdPhieu.clear();
    kyIdPhieu = 0;
    nhanVienIdCapNhat.clear();
    kyIdCapNhat = 0;
    // Every field listed in kCotPhieu returns to its default value: 0, 0.0, false or a null text.
    for (const CotPhieu &c : kCotPhieu)
        std::visit(
            [this](auto m) {
                using Kieu = std::decay_t<decltype(this->*m)>;
                // The field's type is taken from the member itself, so one lambda serves all four
                // kinds of the variant.
                this->*m = Kieu();
            },
            c.truong);
}

bool PhieuLuong::xoaPhieuLuong(const QString &nhanVienId, int kyId)
{
    // The period comes first, matching the statement's placeholder order.
    if (!chay(cauLenh().xoa, {kyId, nhanVienId})) {
        qDebug() << "Khong the xoa phieu. " << m_loi.text();
        return false;
    }
    return true;
}

bool PhieuLuong::layDuLieuTinhLuong(const QString &nhanVienId, int kyId)
{
    // Starting from a reset leaves no figure of a previous slip in the fields this load does not
    // set, such as the stored results.
    datLai();
    DUOC_HUONG_PHIEU_GAO = false;
    nhanVienIdPhieu = nhanVienId;
    nhanVienIdCapNhat = nhanVienId;
    kyIdPhieu = kyId;

    CauLenh &c = cauLenh();
    if (!chay(c.duLieu, {nhanVienId, kyId})) {
        qDebug() << "Khong the lay thong tin cham cong";
        return false;
    }
    QSqlQuery &q = c.duLieu.query();
    if (!q.next()) {
        qDebug() << "Khong co ket qua tra ve tu thong tin cham cong " << q.lastError().text();
        return false;
    }

    // Day 26 of the period's month; invalid when the period row is missing.
    const QDate ngayMoc(q.value(dlNam).toInt(), q.value(dlThang).toInt(), 26);

    TONG_SO_NGAY_CONG = q.value(dlTongSoNgayCong).toFloat();
    NG_SN = q.value(dlTongNgoaiGio).toFloat();
    NG_SNTTNCT = q.value(dlNgChiuThue).toFloat();
    SN_TRUC_NGAY_THUONG = q.value(dlTrucNgayThuong).toFloat();
    SN_TRUC_LE = q.value(dlTrucLe).toFloat();
    SN_TRUC_CHU_NHAT = q.value(dlTrucChuNhat).toFloat();
    SO_NGAY_HUONG_COM = q.value(dlNgayHuongCom).toFloat();
    LUONG_CO_BAN = q.value(dlLuongCoBan).toInt();
    LUONG_THOI_GIAN = q.value(dlLuongThoiGian).toInt();
    PC_DOC_HAI = q.value(dlPhuCapDocHai).toInt();
    PC_TNHIEM = q.value(dlPhuCapTrachNhiem).toInt();
    PHU_CAP_XANG = q.value(dlPhuCapXang).toInt();
    SO_NGAY_QUY_DINH = q.value(dlSoNgayQuyDinh).toFloat();
    SO_NGUOI_TRONG_GIA_DINH = q.value(dlSoNguoiTrongGiaDinh).toInt();
    DUOC_HUONG_PHIEU_GAO = q.value(dlDuocHuongPhieuGao).toBool();
    CHUC_VU = q.value(dlTenChucVu).toString();
    PHONG_BAN = q.value(dlTenPhongBan).toString();
    TEN_NHAN_VIEN = q.value(dlHoVaTen).toString();
    TEN_NGAN_HANG = q.value(dlTenNganHang).toString();
    SO_TAI_KHOAN_NGAN_HANG = q.value(dlSoTaiKhoan).toString();
    // Each input summed separately; an employee with no rows gets 0 for that input.
    THUONG_KK = tongTien(q.value(dlThuongKK));
    THUONG_LE = tongTien(q.value(dlThuongLe));
    CKGT_TUD1 = tongTien(q.value(dlTamUngD1));
    CKGT_TAM_UNG = tongTien(q.value(dlTamUng));
    // When the period row is missing the title ends with an empty description.
    CHU_DE_PHIEU_LUONG = QStringLiteral("Chi tiết phiếu lương ") + q.value(dlDienGiai).toString();

    // Pay withheld on the previous period's slip is still owed.
    if (!c.phieuTruoc.exec({kyId - 1, nhanVienId}))
        qDebug() << "khong the lay thong tin so tien bi giam " << c.phieuTruoc.lastError().text();
    else
        CHUA_TRA_SO_TIEN_BI_GIAM = c.phieuTruoc.query().next() && c.phieuTruoc.query().value(1).toLongLong() > 0;

    // A contract starting from day 26 of the period's month up to day 26 of
    // the next month (both included); the earliest one gives the note.
    GHI_CHU = QStringLiteral("");
    // With no period row, year and month read as 0 and the date is invalid, so the contract lookup
    // is skipped and the note stays empty.
    if (ngayMoc.isValid()) {
        // For period month 3 the window runs from day 26 of month 3 to day 26 of month 4; for
        // month 12 it ends on day 26 of the next year's month 1.
        if (!c.hopDong.exec({ngayMoc, ngayMoc.addMonths(1), nhanVienId}))
            qDebug() << "Khong the lay chay truy van thong tin hop dong " << c.hopDong.lastError().text();
        else if (c.hopDong.query().next())
            GHI_CHU = QStringLiteral("Hợp đồng từ ngày: ")
                      + c.hopDong.query().value(0).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    return true;
}

DauVaoLuong PhieuLuong::dauVao() const
{
    // Only the figures the computation reads; results stored on the slip are not passed back into
    // it.
    DauVaoLuong v;
    v.LUONG_THOI_GIAN = LUONG_THOI_GIAN;
    v.SO_NGAY_QUY_DINH = SO_NGAY_QUY_DINH;
    v.TONG_SO_NGAY_CONG = TONG_SO_NGAY_CONG;
    v.PC_TNHIEM = PC_TNHIEM;
    v.NG_SN = NG_SN;
    v.NG_SNTTNCT = NG_SNTTNCT;
    v.LUONG_CO_BAN = LUONG_CO_BAN;
    v.PC_DOC_HAI = PC_DOC_HAI;
    v.PHU_CAP_XANG = PHU_CAP_XANG;
    v.PC_TLHDQT = PC_TLHDQT;
    v.PC_KHAC = PC_KHAC;
    v.SN_TRUC_NGAY_THUONG = SN_TRUC_NGAY_THUONG;
    v.SN_TRUC_LE = SN_TRUC_LE;
    v.SN_TRUC_CHU_NHAT = SN_TRUC_CHU_NHAT;
    v.THUONG_KK = THUONG_KK;
    v.THUONG_LE = THUONG_LE;
    v.SO_NGUOI_TRONG_GIA_DINH = SO_NGUOI_TRONG_GIA_DINH;
    v.CKGT_TUD1 = CKGT_TUD1;
    v.CKGT_TAM_UNG = CKGT_TAM_UNG;
    v.CKGT_TTK = CKGT_TTK;
    v.CKGT_TNCN = CKGT_TNCN;
    v.SO_TIEN_BI_GIAM = SO_TIEN_BI_GIAM;
    v.SO_TIEN_MAC = SO_TIEN_MAC;
    return v;
}

void PhieuLuong::ganKetQua(const KetQuaLuong &k)
{
    // Fills only the computed fields; inputs and names on the slip are left as they were.
    LUONG_THUC_TE = k.LUONG_THUC_TE;
    NG_LUONG = k.NG_LUONG;
    NG_LDTTNCT = k.NG_LDTTNCT;
    PC_105LCB = k.PC_105LCB;
    PC_CONG = k.PC_CONG;
    TNB_NGAY_THUONG = k.TNB_NGAY_THUONG;
    TNB_CHU_NHAT = k.TNB_CHU_NHAT;
    TNB_LE = k.TNB_LE;
    TONG_THU_NHAP = k.TONG_THU_NHAP;
    CKGT_BH105LCB = k.CKGT_BH105LCB;
    CKGT_THUONG_LE = k.CKGT_THUONG_LE;
    TNCN_TNCTCGT = k.TNCN_TNCTCGT;
    TNCN_GTGC_TNDGT = k.TNCN_GTGC_TNDGT;
    TNCN_TINH_THUE = k.TNCN_TINH_THUE;
    TNCN_PHAI_DONG = k.TNCN_PHAI_DONG;
    TNCN_10_PHAN_TRAM = k.TNCN_10_PHAN_TRAM;
    DUOC_LANH = k.DUOC_LANH;
    BAO_HIEM_22_PHAN_TRAM = k.BAO_HIEM_22_PHAN_TRAM;
}

namespace {

// The parameters at the moment of use; all 0 before a login.
ThamSoLuong thamSoHienTai()
{
    // thamSo is read on each call, so a computation always uses the parameters of the current
    // login.
    return thamSo ? ThamSoLuong::tu(*thamSo) : ThamSoLuong();
}

} // namespace

bool PhieuLuong::tinhLuong()
{
    // The results are checked before any field changes, so a refused slip keeps its previous
    // figures.
    const KetQuaLuong k = TinhLuong::tinhLuong(dauVao(), thamSoHienTai());
    m_vuotGioiHan = moTaVuotGioiHan(k);
    // m_vuotGioiHan stays empty after a computation that fits, and vuotGioiHan() returns the
    // message after a refusal.
    if (!m_vuotGioiHan.isEmpty())
        return false;
    ganKetQua(k);
    return true;
}

QString PhieuLuong::moTaVuotGioiHan(const KetQuaLuong &k)
{
    // vuotGioiHan of 0 means every amount fits; any other value names the amount that does not.
    if (!k.vuotGioiHan)
        return QString();
    const NumberText so;
    // The offending figure is shown without fraction and the limit as int's maximum, 2147483647
    // dong.
    return QStringLiteral("%1 của phiếu lương sẽ là %2 đồng, vượt quá %3 đồng, số lớn nhất phiếu lương giữ được")
        .arg(QString::fromUtf8(TinhLuong::tenKhoan(k.vuotGioiHan)), so.number(std::trunc(k.giaTriVuot)),
             so.whole(std::numeric_limits<int>::max()));
}

int PhieuLuong::tinhThueTNCN() const
{
    return TinhLuong::tinhThueTNCN(TNCN_TINH_THUE, thamSoHienTai());
}

int PhieuLuong::thuNhapTinhThue() const
{
    return TinhLuong::thuNhapTinhThue(TNCN_TNCTCGT, TNCN_GTGC_TNDGT, thamSoHienTai());
}

bool PhieuLuong::inDanhSachPhieuGao(int kyId)
{
    // Each report gets its own engine, released when the preview call returns.
    auto report = std::make_unique<LimeReport::ReportEngine>();
    report->loadFromFile(LimeReport::ReportEngine::reportsDirectory() + QStringLiteral("/bc_danh_sach_phieu_gao.lrxml"),
                         false);
    report->dataManager()->setReportVariable(QStringLiteral("kyid"), kyId);
    // Returns true whatever the load or preview gave.
    report->previewReport(8);
    return true;
}

bool PhieuLuong::inThanhToanTienCom(int kyId)
{
    auto report = std::make_unique<LimeReport::ReportEngine>();
    report->loadFromFile(LimeReport::ReportEngine::reportsDirectory() + QStringLiteral("/bc_thanh_toan_tien_com.lrxml"),
                         false);
    report->dataManager()->setReportVariable(QStringLiteral("kyid"), kyId);
    report->setShowProgressDialog(true);
    qDebug() << kyId;
    report->previewReport(8);
    return true;
}

bool PhieuLuong::inNgayNghi(int kyId, int phongBanId)
{
    LimeReport::ReportEngine report;
    report.loadFromFile(LimeReport::ReportEngine::reportsDirectory() + QStringLiteral("/xem_ngay_nghi.lrxml"), false);
    report.dataManager()->setReportVariable(QStringLiteral("kyid"), kyId);
    report.dataManager()->setReportVariable(QStringLiteral("phongbanid"), phongBanId);
    report.setShowProgressDialog(true);
    report.previewReport(8);
    return true;
}

// ---------------------------------------------------------------------------
// Workbook imports and bonus deletions

struct PhieuLuong::MauNhap
{
    // sheet is the worksheet read, dongDau the first data row, cotMa and cotTien the employee-code
    // and amount columns, bang the input table written and cotPhieu the slip field that receives
    // the period's sum.
    const char *sheet;
    int dongDau;
    int cotMa;
    int cotTien;
    const char *bang;
    int PhieuLuong::*cotPhieu;
};

namespace {

// Bonus rows begin at row 10 with the code in column 2 and the amount in column 5.
const PhieuLuong::MauNhap kNhapThuong{"THUONGKK", 10, 2, 5, "THUONG", &PhieuLuong::THUONG_KK};
const PhieuLuong::MauNhap kNhapThuongLe{"THUONGLE", 10, 2, 7, "THUONG_LE", &PhieuLuong::THUONG_LE};
const PhieuLuong::MauNhap kNhapTamUngDot1{"TAMUNGD1", 8, 3, 6, "TAM_UNGD1", &PhieuLuong::CKGT_TUD1};
const PhieuLuong::MauNhap kNhapTamUng{"TAMUNG", 8, 3, 6, "TAM_UNG", &PhieuLuong::CKGT_TAM_UNG};

} // namespace

KetQuaNhap nhapVaoKy(QWidget *parent, int kyId, const std::function<KetQuaNhap(PhieuLuong &)> &nhap)
{
    KetQuaNhap kq;
    // A negative id means no period is chosen; the import is not run and the notice shows the
    // error.
    if (kyId < 0) {
        kq.loi = QStringLiteral("Chưa chọn kỳ.");
    } else {
        // Every import gets a fresh slip object, so no field of an earlier import reaches it.
        PhieuLuong p;
        kq = nhap(p);
    }
    // The result is shown whether the import ran or was refused.
    thongBaoNhap(parent, kq);
    return kq;
}

bool hoiTepNhap(QWidget *parent, const QString &tieuDe, const QString &nhan, QString *tep, int *dongCuoi)
{
    // An empty answer means the clerk closed the file chooser; nothing is asked further.
    const QString chon = chonTepExcel(parent);
    if (chon.isEmpty())
        return false;
    bool ok = false;
    // The prompt offers 34 as the last row; a cancelled or emptied prompt ends the import without
    // a message.
    const QString dong =
        QInputDialog::getText(parent, tieuDe, nhan, QLineEdit::Normal, QStringLiteral("34"), &ok);
    if (!ok || dong.isEmpty())
        return false;
    // One whole row number; anything else (a word included) is refused.
    const TypedNumber::Reading so = TypedNumber::read(dong);
    // The whole int range is allowed here; nhap refuses a row not past the sheet's first data row.
    const QString sai =
        TypedNumber::refusal(dong, so, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0);
    if (!sai.isEmpty()) {
        Notifier::warning(parent, TypedNumber::refusalTitle(), QStringLiteral("Số dòng cuối cùng: ") + sai);
        return false;
    }
    *tep = chon;
    *dongCuoi = int(so.value);
    // The outputs are written only on success, so the caller's variables are untouched on false.
    return true;
}

KetQuaNhap PhieuLuong::nhapThuong(const QString &tep, int kyId, int dongCuoi)
{
    return nhap(kNhapThuong, tep, kyId, dongCuoi);
}

KetQuaNhap PhieuLuong::nhapThuongLe(const QString &tep, int kyId, int dongCuoi)
{
    return nhap(kNhapThuongLe, tep, kyId, dongCuoi);
}

KetQuaNhap PhieuLuong::nhapTamUngDot1(const QString &tep, int kyId, int dongCuoi)
{
    return nhap(kNhapTamUngDot1, tep, kyId, dongCuoi);
}

KetQuaNhap PhieuLuong::nhapTamUng(const QString &tep, int kyId, int dongCuoi)
{
    return nhap(kNhapTamUng, tep, kyId, dongCuoi);
}

KetQuaNhap PhieuLuong::nhap(const MauNhap &mau, const QString &tep, int kyId, int dongCuoi)
{
    KetQuaNhap kq;
    const QString sheet = QLatin1String(mau.sheet);
    const QString bang = QLatin1String(mau.bang);
    // moSoNhap and chonTrangNhap record their own error in kq, so an unopened file or a missing
    // sheet returns it as it stands.
    const auto doc = moSoNhap(tep, &kq);
    if (!doc || !chonTrangNhap(*doc, sheet, &kq))
        return kq;
    // The last row is exclusive, so with dongDau 10 a value of 10 would leave no row to read.
    if (dongCuoi <= mau.dongDau) {
        kq.loi = QStringLiteral("Dòng cuối phải lớn hơn %1.").arg(mau.dongDau);
        return kq;
    }
    const QXlsx::CellRange vung = doc->dimension();
    // With dongDau 10, dongCuoi 34 and a sheet ending at row 50, rows 10 to 33 are read; if the
    // sheet ends at row 20, rows 10 to 20. An empty sheet gives 9 and the loop never runs.
    const int dongHet = vung.isValid() ? std::min(dongCuoi - 1, vung.lastRow()) : mau.dongDau - 1;
    // The table name comes only from the MauNhap entries, not from the workbook.
    const QString them = QStringLiteral("insert into %1(NHANVIENID,KYID,SO_TIEN) values(?,?,?)").arg(bang);
    const QString tong =
        QStringLiteral("select sum(SO_TIEN) from %1 where NHANVIENID = ? and KYID = ?").arg(bang);

    for (int r = mau.dongDau; r <= dongHet; ++r) {
        // Watching each row on its own lets a lost connection stop the import at the row where it
        // happened.
        const ConnectionWatch::LossWatch mat;
        DongNhap dong(*doc, r);
        // A row with both cells empty is skipped without being counted as refused.
        if (dong.trong(mau.cotMa) && dong.trong(mau.cotTien))
            continue;
        const QString id = dong.vanBan(mau.cotMa, 100, QStringLiteral("mã nhân viên"));
        const QVariant tien = dong.soNguyen(mau.cotTien, 0, NhapExcel::intMax, QStringLiteral("số tiền"));
        // Each check runs only while the row is still valid, so the first failing reason is the
        // one reported.
        if (dong.hopLe() && id.isEmpty())
            dong.boQua(QStringLiteral("không có mã nhân viên"));
        if (dong.hopLe() && !tien.isValid())
            dong.boQua(QStringLiteral("%1 không có số tiền").arg(id));
        if (dong.hopLe() && !NhanVien::tonTai(id))
            dong.boQua(QStringLiteral("không có nhân viên mã %1").arg(id));
        if (!dong.hopLe()) {
            if (kq.dungKhiMatKetNoi(mat, r))
                break;
            kq.boQuaDong(r, dong.lyDo());
            continue;
        }
        const int soTien = tien.toInt();

        // The input row and the slip change go together or not at all.
        Transaction tx;
        QString loi;
        // Each row is one more input row; the slip's figure is then the sum of every row of the
        // period, so importing the same sheet twice doubles it.
        bool ok = tx.ok() && Sql::exec(them, {id, kyId, soTien}, &loi);
        if (!ok)
            qDebug() << "Loi import " << bang << id << kyId << loi;
        // An employee without a slip in the period gets only the input row; when the slip exists
        // its figure is replaced by the new sum and recomputed.
        if (ok && layPhieuLuong(id, kyId)) {
            bool docDuoc = false;
            const QVariant sum = Sql::value(tong, {id, kyId}, &docDuoc, &loi);
            ok = docDuoc;
            if (ok) {
                // The sum replaces the field instead of adding the row's amount, so the slip
                // always matches the input table.
                this->*mau.cotPhieu = tongTien(sum);
                nhanVienIdPhieu = nhanVienIdCapNhat = id;
                kyIdPhieu = kyIdCapNhat = kyId;
                // A slip whose figures would pass what it holds keeps the
                // row out.
                ok = tinhLuong();
                if (!ok) {
                    loi = vuotGioiHan();
                } else {
                    ok = capNhat();
                    if (!ok) {
                        loi = DQReconnect::userText(m_loi);
                        qDebug() << "Khong the cap nhat thong tin thuong cho nhan vien" << id;
                    }
                }
            }
        }
        // The commit itself can fail, and then the row goes through the same rollback and
        // reporting as a failed statement.
        if (ok)
            ok = tx.commit();
        if (!ok) {
            tx.rollback();
            // When the connection was lost during this row the import stops there, and the result
            // records whether this row may already have been stored.
            if (kq.dungKhiMatKetNoi(mat, r)) {
                kq.dongCoTheDaLuu = tx.commitAnswerLost();
                break;
            }
            kq.boQuaDong(r, QStringLiteral("không ghi được cho %1 (%2)").arg(id, loi.isEmpty() ? tx.errorText() : loi));
            continue;
        }
        // Counts only committed rows; skipped and refused rows are counted through boQuaDong.
        ++kq.soDongDaNhap;
    }
    return kq;
}

bool PhieuLuong::xoaThuong(int kyId, const QString &nhanVienId)
{
    // Unlike xoaThuongLe, this delete leaves the slip's bonus figure as it was.
    m_query.clear();
    m_query.prepare(QStringLiteral("delete from THUONG where KYID = :kyid and NHANVIENID = :nvid"));
    m_query.bindValue(QStringLiteral(":nvid"), nhanVienId);
    m_query.bindValue(QStringLiteral(":kyid"), kyId);
    // A delete matching no row still succeeds.
    if (!Sql::exec(m_query)) {
        qDebug() << "Khong the xoa item thuong" << m_query.lastError().text();
        return false;
    }
    return true;
}

bool PhieuLuong::xoaThuongLe(int kyId, const QString &nhanVienId)
{
    // The delete and the slip's change go together: false means nothing was
    // deleted. An employee without a slip of the period has only the delete.
    Transaction tx;
    // Without a transaction nothing is deleted.
    if (!tx.ok()) {
        qDebug() << "Khong the xoa item thuong" << tx.errorText();
        return false;
    }
    m_query.clear();
    m_query.prepare(QStringLiteral("delete from THUONG_LE where KYID = :kyid and NHANVIENID = :nvid"));
    m_query.bindValue(QStringLiteral(":nvid"), nhanVienId);
    m_query.bindValue(QStringLiteral(":kyid"), kyId);
    if (!Sql::exec(m_query)) {
        qDebug() << "Khong the xoa item thuong" << m_query.lastError().text();
        return false;
    }
    // A count of -1 means the driver could not tell what was deleted, and the call reports failure
    // before changing the slip.
    if (m_query.numRowsAffected() == -1)
        return false;
    // The slip is recomputed with no holiday bonus and written back under the same keys within the
    // transaction.
    if (layPhieuLuong(nhanVienId, kyId)) {
        THUONG_LE = 0;
        nhanVienIdPhieu = nhanVienIdCapNhat = nhanVienId;
        kyIdPhieu = kyIdCapNhat = kyId;
        if (!tinhLuong() || !capNhat()) {
            qDebug() << "Khong the cap nhat thong tin thuong cho nhan vien";
            return false;
        }
    } else if (m_loi.isValid()) {
        // The slip could not be read: it would keep the deleted bonus.
        return false;
    }
    if (!tx.commit()) {
        qDebug() << "Khong the xoa item thuong" << tx.errorText();
        return false;
    }
    return true;
}

namespace {

bool xoaTrongKy(QSqlQuery &q, const QString &bang, int kyId)
{
    q.clear();
    // Deletes every employee's rows of the period in the given table; no slip is recomputed.
    q.prepare(QStringLiteral("delete from %1 where KYID = :kyid").arg(bang));
    q.bindValue(QStringLiteral(":kyid"), kyId);
    if (!Sql::exec(q)) {
        qDebug() << "Khong the xoa het du lieu thuong trong thang " << q.lastError().text();
        return false;
    }
    return true;
}

} // namespace

bool PhieuLuong::xoaThuongTrongKy(int kyId)
{
    // The same whole-period delete as xoaThuongLeTrongKy, aimed at the bonus table.
    return xoaTrongKy(m_query, QStringLiteral("THUONG"), kyId);
}

bool PhieuLuong::xoaThuongLeTrongKy(int kyId)
{
    return xoaTrongKy(m_query, QStringLiteral("THUONG_LE"), kyId);
}

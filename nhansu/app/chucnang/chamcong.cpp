/*
 * Holds one employee's attendance for one period (KY): up to 31 per-day cells in danhSachCong plus
 * totals and leave balances, read from CHAMCONG by layChamCong and written back by them (insert)
 * or capNhat (update). setKy reads the period's month and year and passes them to datKhoang, and
 * coTheLuu refuses to save without a valid span and enough day cells. Statements reused for every
 * employee live in a CauLenh built on first use. nhapExcel imports a sheet inside one transaction,
 * loading, recomputing and updating each row, and xuatChiTietCong fills an xlsx template with a
 * period's rows; both report progress through signals.
 */
#include "chamcong.h"

#include "dataaccess.h"
#include "nhansu.h"
#include "notifier.h"
#include "permissions.h"
#include "taikhoan.h"
#include "xlsxdocument.h"

#include <dqreconnect.h>

#include <QCoreApplication>
#include <QHash>
#include <QJsonObject>
#include <algorithm>

#include <QDebug>
#include <QSqlError>

namespace {

// One column per possible day of a month, N1 to N31.
const int kSoCot = 31;

QString tenCong(int i)
{
    // Zero-based day to placeholder: tenCong(0) is ":n1", tenCong(30) is ":n31".
    return QStringLiteral(":n%1").arg(i + 1);
}

// Floats are bound at their single-precision value.
QVariant so(float x)
{
    // Widening keeps the float's exact value, so 0.1f binds as 0.100000001490116..., not as 0.1.
    return QVariant(static_cast<double>(x));
}

float docSo(const QSqlQuery &q, const char *cot)
{
    // Reads by name, for queries whose columns are not those of kCotTaiCong, such as
    // tinhNgayNghi's.
    return q.value(QLatin1String(cot)).toFloat();
}

// The columns layChamCong reads, in the order of its select list.
const char kCotTaiCong[] =
    "NHANVIENID, KYID, NOI_DUNG, GHI_CHU, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10, N11, N12, N13, N14, "
    "N15, N16, N17, N18, N19, N20, N21, N22, N23, N24, N25, N26, N27, N28, N29, N30, N31, NGAY_CONG, "
    "SO_NGAY_LE_TET, SO_NGAY_NGHI_PHEP, SO_NGAY_NGHI_BU, SO_NGAY_CONG_TAC, SO_NGAY_CHE_DO, NGHI_OM, "
    "TONG_SO_NGAY_CONG, HUONG_CHE_DO_BH, VIEC_RIENG, KHONG_PHEP, LAM_THEM_NEU_NGHI_BU, "
    "TONG_NGAY_KHONG_HUONG_CONG, NGOAI_GIO_NGAY_THUONG, NGOAI_GIO_CHU_NHAT, NGOAI_GIO_LE, "
    "TRUC_NOI_BO_NGAY_THUONG, TRUC_NOI_BO_CHU_NHAT, TRUC_NOI_BO_LE, SO_NGAY_LAM_VIEC_HUONG_COM_TRUA, "
    "CHUC_VU,SO_NGAY_QUY_DINH,DUOC_HUONG_PHIEU_GAO, NG_CHIUTHUE,TONG_NGOAI_GIO,TRUC_TONG,"
    "CHAMCONG.NGAY_NGHI_CON_LAI,NGAY_NGHI_DUOC_CHUYEN,DA_CHAM,M_NGAY_NGHI_CON_LAI,NGAY_NGHI_THEO_TM,"
    "M_NGAY_NGHI_CUA_THANG,M_NGAY_NGHI_THEO_TN,M_NGAY_NGHI_CHUYEN_NAM_TRUOC";

// The position of a column of kCotTaiCong, found once for the process: a
// row is read by position, not by asking the result for each name.
int viTriCotCong(const char *ten)
{
    // A function-local static is built once, on the first call, and initialising it is thread-safe
    // in C++11.
    static const QHash<QString, int> viTri = [] {
        QHash<QString, int> h;
        // Entries are split on commas and trimmed, since some names follow a space and some do
        // not; the table prefix is removed so "CHAMCONG.NGAY_NGHI_CON_LAI" is found as
        // NGAY_NGHI_CON_LAI. Positions: NHANVIENID 0, N1 4, N31 34, NGAY_CONG 35.
        const QStringList cot = QString::fromLatin1(kCotTaiCong).split(QLatin1Char(','));
        for (int i = 0; i < cot.size(); ++i)
            h.insert(cot.at(i).trimmed().remove(QStringLiteral("CHAMCONG.")), i);
        return h;
    }();
    // A name not in the list gives -1, whose value is an invalid QVariant that reads as 0 or an
    // empty text.
    return viTri.value(QLatin1String(ten), -1);
}

float soCong(const QSqlQuery &q, const char *cot)
{
    return q.value(viTriCotCong(cot)).toFloat();
}

} // namespace

// The store's statements, each prepared at its first use and run again for
// every employee (an import of a whole firm prepares each once).
struct ChamCong::CauLenh
{
    // limit 1 keeps one row even if the table holds more than one for an employee and period;
    // callers pass the employee then the period, the order of the placeholders.
    Sql::Statement tai{QStringLiteral("select ") + QLatin1String(kCotTaiCong)
                       + QStringLiteral(" from CHAMCONG where NHANVIENID = :nhanVienId and KYID= :kyid limit 1")};
    // The M_ start-balance columns, NGAY_NGHI_DUOC_CHUYEN and the key columns are not in this
    // update, so an update never changes them; only them() writes the M_ columns.
    Sql::Statement capNhat{QStringLiteral(
        "UPDATE CHAMCONG set GHI_CHU = :ghiChu, N1 = :n1, N2=:n2, N3=:n3, N4=:n4, N5=:n5, N6=:n6, N7=:n7, N8=:n8, "
        "N9=:n9, N10=:n10, N11=:n11, N12=:n12, N13=:n13, N14=:n14, N15=:n15, N16=:n16, N17=:n17, N18=:n18, "
        "N19=:n19, N20=:n20, N21=:n21, N22=:n22, N23=:n23, N24=:n24, N25=:n25, N26=:n26, N27=:n27, N28=:n28, "
        "N29=:n29, N30=:n30, N31=:n31, NGAY_CONG = :ngayCong, SO_NGAY_LE_TET=:soNgayLeTet, "
        "SO_NGAY_NGHI_PHEP=:soNgayNghiPhep, SO_NGAY_NGHI_BU=:soNgayNghiBu, SO_NGAY_CONG_TAC =:soNgayCongTac, "
        "SO_NGAY_CHE_DO=:soNgayCheDo, NGHI_OM=:nghiOm, TONG_SO_NGAY_CONG=:tongSoNgayCong, "
        "HUONG_CHE_DO_BH = :huongCheDoBh, VIEC_RIENG =:viecRieng, KHONG_PHEP=:khongPhep, "
        "LAM_THEM_NEU_NGHI_BU=:lamThemNeuNghiBu, TONG_NGAY_KHONG_HUONG_CONG=:tongNgayKhongHuongCong, "
        "NGOAI_GIO_NGAY_THUONG=:ngoaiGioNgayThuong, NGOAI_GIO_CHU_NHAT=:ngoaiGioChuNhat, NGOAI_GIO_LE=:ngoaiGioLe, "
        "TRUC_NOI_BO_NGAY_THUONG=:trucNoiBoNgayThuong, TRUC_NOI_BO_CHU_NHAT = :trucNoiBoChuNhat, "
        "TRUC_NOI_BO_LE=:trucNoiBoLe, SO_NGAY_LAM_VIEC_HUONG_COM_TRUA=:soNgayLamViecHuongComTrua, "
        "CHUC_VU=:chucVu, NG_CHIUTHUE=:ngChiuThue,TONG_NGOAI_GIO=:tongNgoaiGio,TRUC_TONG=:trucTong,"
        "NGAY_NGHI_CON_LAI=:ngayNghiConLai,NGAY_NGHI_THEO_TM=:ngayNghiTheoTm,DA_CHAM=:daCham,"
        "SO_NGAY_QUY_DINH=:soNgayQuiDinh,DUOC_HUONG_PHIEU_GAO=:duocHuongPhieuGao,"
        "NGAY_NGHI_CUA_THANG=:ngayThuong,NGAY_NGHI_THEO_TN=:ngayThamNien,"
        "NGAY_NGHI_CHUYEN_NAM_TRUOC = :ngayNamTruoc  where KYID = :kyid and NHANVIENID=:nhanVienId")};
    Sql::Statement trangThai{QStringLiteral(
        "update CHAMCONG set DA_CHAM = :trangThai where NHANVIENID=:nhanVienId and KYID = :m_kyid")};
};

ChamCong::CauLenh &ChamCong::cauLenh()
{
    // Built on the first call, one per ChamCong object, so its statements are prepared once for
    // the object's lifetime.
    if (!m_cauLenh)
        m_cauLenh = std::make_unique<CauLenh>();
    return *m_cauLenh;
}

ChamCong::ChamCong(int kyId, QObject *parent)
    : QObject(parent)
    , m_query(QSqlDatabase::database())
{
    // The result is ignored; a period that cannot be read leaves the object in the state xoaKhoang
    // sets, and coTheLuu then refuses every save.
    setKy(kyId);
    duocHuongPhieuGao = false;
    daCham = false;
}

ChamCong::~ChamCong()
{
    qDebug() << "Xoa bo nho chamcong!";
}

bool ChamCong::setKy(int ky)
{
    // kyId is set even when the lookup below fails.
    kyId = ky;
    m_query.clear();
    // next() is tried only after the statement ran; a missing period and a failed query take the
    // same path.
    if (!Sql::exec(m_query, QStringLiteral("select THANG,NAM from KY where KYID = :kyid"), {ky}) || !m_query.next()) {
        xoaKhoang();
        return false;
    }
    // Columns 0 and 1 are THANG and NAM, the select's order.
    datKhoang(m_query.value(0).toInt(), m_query.value(1).toInt());
    return true;
}

// Takes kyId - 1 as the previous period: with its row the carried balances and tenure come from
// there; without it the employee is handled as new from the current period's month and the
// NGAY_VAO start date. apDungDauNam runs in both cases, last. Example: kyId 12 reads the CHAMCONG
// row of KYID 11.
bool ChamCong::tinhNgayNghi(const QString &nv)
{
    m_query.clear();
    m_query.setForwardOnly(true);
    nhanVienId = nv;
    QString loi;
    if (!Sql::exec(m_query,
                   QStringLiteral("select NGAY_NGHI_CUA_THANG,NGAY_NGHI_THEO_TN,NGAY_NGHI_CHUYEN_NAM_TRUOC,"
                                  "NGAY_NGHI_CON_LAI,TIMESTAMPDIFF(YEAR,NGAY_KY_HD,CURRENT_DATE) as TN "
                                  "from CHAMCONG left join NHAN_VIEN on NHAN_VIEN.NHANVIENID = CHAMCONG.NHANVIENID "
                                  "where KYID = :kyid and CHAMCONG.NHANVIENID = :nvid"),
                   {kyId - 1, nv}, &loi)) {
        qDebug() << "Khong the chay lay thong tin ngay nghi" << loi;
        return false;
    }

    // Stays 0 for a new employee; a NULL NGAY_KY_HD also makes TN NULL, which reads as 0.
    int thamNien = 0;
    if (m_query.next()) {
        chuyenTuKyTruoc(docSo(m_query, "NGAY_NGHI_CUA_THANG"), docSo(m_query, "NGAY_NGHI_THEO_TN"),
                        docSo(m_query, "NGAY_NGHI_CHUYEN_NAM_TRUOC"), docSo(m_query, "NGAY_NGHI_CON_LAI"));
        thamNien = m_query.value(QStringLiteral("TN")).toInt();
    } else {
        qDebug() << "Khong the lay thong tin de cham cong, co the nv moi " << m_query.lastError().text() << nv
                 << kyId - 1;
        QSqlQuery ky(QSqlDatabase::database());
        // This lookup uses kyId itself, not kyId - 1: the month that matters is the current
        // period's.
        if (!Sql::exec(ky, QStringLiteral("select * from KY where KYID = :kyid"), {kyId}, &loi)) {
            Notifier::critical(nullptr, QStringLiteral("Error"), QStringLiteral("loi lay thong tin ky ") + loi);
            return false;
        }
        if (!ky.next()) {
            Notifier::critical(nullptr, QStringLiteral("Error"),
                               QStringLiteral("Khong co thong tin ky ") + DQReconnect::userText(ky.lastError()));
            return false;
        }
        const int thangKy = ky.value(QStringLiteral("THANG")).toInt();

        QSqlQuery nhanVien(QSqlDatabase::database());
        if (!Sql::exec(nhanVien, QStringLiteral("select NGAY_VAO FROM NHAN_VIEN where NHANVIENID = :nvid "), {nv},
                       &loi)) {
            Notifier::critical(nullptr, QStringLiteral("Error"), QStringLiteral("Co loi xay ra ") + loi);
            return false;
        }
        // No NHAN_VIEN row for this id returns false without a message box.
        if (!nhanVien.next())
            return false;
        const QDate ngayVao = nhanVien.value(0).toDate();
        qDebug() << "tinh ngay " << ngayVao.day() << " thang cua ky " << thangKy;
        batDauNhanVienMoi(ngayVao, thangKy);
    }
    apDungDauNam(thamNien);
    return true;
}

bool ChamCong::layChamCong(const QString &nv, int ky)
{
    // Cleared first so any failure leaves no cells, and coTheLuu then refuses to save stale ones.
    danhSachCong.clear();
    nhanVienId = nv;
    kyId = ky;
    // m_loiTai tells a statement that failed (true) from a period row that does not exist (false);
    // nhapExcel uses it to decide whether the connection may be lost.
    m_loiTai = false;
    Sql::Statement &tai = cauLenh().tai;
    const bool ran = tai.exec({nv, ky});
    // Kept for callers that read the last error after this returns.
    m_loi = tai.lastError();
    if (!ran) {
        qDebug() << "Khong the lay thuc thi lenh " << m_loi.text();
        m_loiTai = true;
        return false;
    }
    QSqlQuery &q = tai.query();
    if (!q.next()) {
        qDebug() << "Khong co thong tin tra ve " << q.lastError().text();
        return false;
    }
    danhSachCong.reserve(kSoCot);
    // Select positions 4 to 34 are N1 to N31, so day i is at 4 + i.
    for (int i = 0; i < kSoCot; ++i)
        danhSachCong.append(docCong(q.value(4 + i)));

    noiDung = q.value(viTriCotCong("NOI_DUNG")).toString();
    ghiChu = q.value(viTriCotCong("GHI_CHU")).toString();
    soNgayNghiBu = soCong(q, "SO_NGAY_NGHI_BU");
    soNgayNghiPhep = soCong(q, "SO_NGAY_NGHI_PHEP");
    soNgayCongTac = soCong(q, "SO_NGAY_CONG_TAC");
    soNgayCheDo = soCong(q, "SO_NGAY_CHE_DO");
    viecRieng = soCong(q, "VIEC_RIENG");
    nghiOm = soCong(q, "NGHI_OM");
    tongSoNgayCong = soCong(q, "TONG_SO_NGAY_CONG");
    khongPhep = soCong(q, "KHONG_PHEP");
    lamThemNeuNghiBu = soCong(q, "LAM_THEM_NEU_NGHI_BU");
    tongNgayKhongHuongCong = soCong(q, "TONG_NGAY_KHONG_HUONG_CONG");
    ngoaiGioNgayThuong = soCong(q, "NGOAI_GIO_NGAY_THUONG");
    ngoaiGioChuNhat = soCong(q, "NGOAI_GIO_CHU_NHAT");
    ngoaiGioLe = soCong(q, "NGOAI_GIO_LE");
    trucNoiBoNgayThuong = soCong(q, "TRUC_NOI_BO_NGAY_THUONG");
    trucNoiBoChuNhat = soCong(q, "TRUC_NOI_BO_CHU_NHAT");
    trucNoiBoLe = soCong(q, "TRUC_NOI_BO_LE");
    trucTong = soCong(q, "TRUC_TONG");
    soNgayLamViecHuongComTrua = soCong(q, "SO_NGAY_LAM_VIEC_HUONG_COM_TRUA");
    chucVu = q.value(viTriCotCong("CHUC_VU")).toString();
    ngayCong = soCong(q, "NGAY_CONG");
    huongCheDoBh = soCong(q, "HUONG_CHE_DO_BH");
    ngChiuThue = soCong(q, "NG_CHIUTHUE");
    tongNgoaiGio = soCong(q, "TONG_NGOAI_GIO");
    soNgayLeTet = soCong(q, "SO_NGAY_LE_TET");
    daCham = q.value(viTriCotCong("DA_CHAM")).toBool();
    soNgayQuiDinh = soCong(q, "SO_NGAY_QUY_DINH");
    duocHuongPhieuGao = q.value(viTriCotCong("DUOC_HUONG_PHIEU_GAO")).toBool();
    // The M_ columns hold the period's start balances and feed the fields them() writes back to
    // the M_ columns.
    m_ngayNghiConLai = soCong(q, "M_NGAY_NGHI_CON_LAI");
    // Truncated toward zero: a stored 2.7 becomes 2.
    ngayNghiTheoTm = static_cast<int>(soCong(q, "NGAY_NGHI_THEO_TM"));
    ngayThuong = soCong(q, "M_NGAY_NGHI_CUA_THANG");
    ngayThamNien = soCong(q, "M_NGAY_NGHI_THEO_TN");
    ngayNamTruoc = soCong(q, "M_NGAY_NGHI_CHUYEN_NAM_TRUOC");
    return true;
}

bool ChamCong::coTheLuu(const char *thaoTac) const
{
    // A failed setKy leaves no usable span, so nothing is written for an unknown period.
    if (!ngayBatDau.isValid() || soNgay <= 0) {
        qDebug() << thaoTac << "cham cong: khong co ky hop le" << kyId;
        return false;
    }
    // Example: a 30-day span with only 28 loaded cells is refused; thaoTac only labels the debug
    // line.
    if (danhSachCong.size() < soNgay) {
        qDebug() << thaoTac << "cham cong: thieu cong cua ky" << danhSachCong.size() << soNgay;
        return false;
    }
    return true;
}

void ChamCong::ganCong(QSqlQuery &q) const
{
    for (int i = 0; i < kSoCot; ++i) {
        // Example: with soNgay 28, :n1 to :n28 get the cells' texts and :n29 to :n31 a NULL text.
        if (i < soNgay)
            q.bindValue(tenCong(i), QString::fromUtf8(vanBanCong(danhSachCong.at(i))));
        else
            q.bindValue(tenCong(i), QVariant(QVariant::String));
    }
}

void ChamCong::ganTong(QSqlQuery &q) const
{
    // Binds only the placeholders the insert and the update share; each caller binds its own
    // others, such as the tax-day value, spelt :NgChiuThue in the insert and :ngChiuThue in the
    // update.
    q.bindValue(QStringLiteral(":ghiChu"), ghiChu);
    q.bindValue(QStringLiteral(":ngayCong"), so(ngayCong));
    q.bindValue(QStringLiteral(":soNgayLeTet"), so(soNgayLeTet));
    q.bindValue(QStringLiteral(":soNgayNghiPhep"), so(soNgayNghiPhep));
    q.bindValue(QStringLiteral(":soNgayNghiBu"), so(soNgayNghiBu));
    q.bindValue(QStringLiteral(":soNgayCongTac"), so(soNgayCongTac));
    q.bindValue(QStringLiteral(":soNgayCheDo"), so(soNgayCheDo));
    q.bindValue(QStringLiteral(":nghiOm"), so(nghiOm));
    q.bindValue(QStringLiteral(":tongSoNgayCong"), so(tongSoNgayCong));
    q.bindValue(QStringLiteral(":huongCheDoBh"), so(huongCheDoBh));
    q.bindValue(QStringLiteral(":viecRieng"), so(viecRieng));
    q.bindValue(QStringLiteral(":khongPhep"), so(khongPhep));
    q.bindValue(QStringLiteral(":lamThemNeuNghiBu"), so(lamThemNeuNghiBu));
    q.bindValue(QStringLiteral(":tongNgayKhongHuongCong"), so(tongNgayKhongHuongCong));
    q.bindValue(QStringLiteral(":ngoaiGioNgayThuong"), so(ngoaiGioNgayThuong));
    q.bindValue(QStringLiteral(":ngoaiGioChuNhat"), so(ngoaiGioChuNhat));
    q.bindValue(QStringLiteral(":ngoaiGioLe"), so(ngoaiGioLe));
    q.bindValue(QStringLiteral(":trucNoiBoNgayThuong"), so(trucNoiBoNgayThuong));
    q.bindValue(QStringLiteral(":trucNoiBoChuNhat"), so(trucNoiBoChuNhat));
    q.bindValue(QStringLiteral(":trucNoiBoLe"), so(trucNoiBoLe));
    q.bindValue(QStringLiteral(":soNgayLamViecHuongComTrua"), so(soNgayLamViecHuongComTrua));
    q.bindValue(QStringLiteral(":chucVu"), chucVu);
    q.bindValue(QStringLiteral(":tongNgoaiGio"), so(tongNgoaiGio));
    q.bindValue(QStringLiteral(":soNgayQuiDinh"), so(soNgayQuiDinh));
    q.bindValue(QStringLiteral(":duocHuongPhieuGao"), duocHuongPhieuGao);
    q.bindValue(QStringLiteral(":ngayNghiConLai"), so(ngayNghiConLai));
    q.bindValue(QStringLiteral(":ngayNghiTheoTm"), ngayNghiTheoTm);
}

bool ChamCong::them()
{
    if (!coTheLuu("them"))
        return false;
    m_query.clear();
    m_query.prepare(QStringLiteral(
        "INSERT INTO CHAMCONG (NHANVIENID, KYID, GHI_CHU, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10, N11, N12, N13, "
        "N14, N15, N16, N17, N18, N19, N20, N21, N22, N23, N24, N25, N26, N27, N28, N29, N30, N31, NGAY_CONG, "
        "SO_NGAY_LE_TET, SO_NGAY_NGHI_PHEP, SO_NGAY_NGHI_BU, SO_NGAY_CONG_TAC, SO_NGAY_CHE_DO, NGHI_OM, "
        "TONG_SO_NGAY_CONG, HUONG_CHE_DO_BH, VIEC_RIENG, KHONG_PHEP, LAM_THEM_NEU_NGHI_BU, "
        "TONG_NGAY_KHONG_HUONG_CONG, NGOAI_GIO_NGAY_THUONG, NGOAI_GIO_CHU_NHAT, NGOAI_GIO_LE, "
        "TRUC_NOI_BO_NGAY_THUONG, TRUC_NOI_BO_CHU_NHAT, TRUC_NOI_BO_LE, SO_NGAY_LAM_VIEC_HUONG_COM_TRUA, CHUC_VU, "
        "NG_CHIUTHUE, TONG_NGOAI_GIO, SO_NGAY_QUY_DINH, DUOC_HUONG_PHIEU_GAO,NGAY_NGHI_CON_LAI,NGAY_NGHI_THEO_TM,"
        "M_NGAY_NGHI_CON_LAI,M_NGAY_NGHI_CUA_THANG,M_NGAY_NGHI_THEO_TN,M_NGAY_NGHI_CHUYEN_NAM_TRUOC,"
        "NGAY_NGHI_CUA_THANG,NGAY_NGHI_THEO_TN,NGAY_NGHI_CHUYEN_NAM_TRUOC) VALUES (:nhanVienId, :kyTinh,:ghiChu, "
        ":n1, :n2, :n3, :n4, :n5, :n6, :n7, :n8, :n9, :n10, :n11, :n12, :n13, :n14, :n15, :n16, :n17, :n18, :n19, "
        ":n20, :n21, :n22, :n23, :n24, :n25, :n26, :n27, :n28, :n29, :n30, :n31, :ngayCong, :soNgayLeTet, "
        ":soNgayNghiPhep, :soNgayNghiBu, :soNgayCongTac, :soNgayCheDo, :nghiOm, :tongSoNgayCong, :huongCheDoBh, "
        ":viecRieng, :khongPhep, :lamThemNeuNghiBu, :tongNgayKhongHuongCong, :ngoaiGioNgayThuong, "
        ":ngoaiGioChuNhat, :ngoaiGioLe, :trucNoiBoNgayThuong, :trucNoiBoChuNhat, :trucNoiBoLe, "
        ":soNgayLamViecHuongComTrua, :chucVu, :NgChiuThue, :tongNgoaiGio, :soNgayQuiDinh,:duocHuongPhieuGao,"
        ":ngayNghiConLai,:ngayNghiTheoTm,:m_ngayNghiConLai,:ngayThuong,:ngayThamNien,:ngayNamTruoc,:ngayThuong1,"
        ":ngayThamNien1,:ngayNamTruoc1)"));
    m_query.bindValue(QStringLiteral(":nhanVienId"), nhanVienId);
    m_query.bindValue(QStringLiteral(":kyTinh"), kyId);
    ganCong(m_query);
    ganTong(m_query);
    // Capital N here matches the insert's placeholder spelling.
    m_query.bindValue(QStringLiteral(":NgChiuThue"), so(ngChiuThue));
    m_query.bindValue(QStringLiteral(":m_ngayNghiConLai"), so(m_ngayNghiConLai));
    // The M_ columns keep the start balances, the plain ones what is left.
    m_query.bindValue(QStringLiteral(":ngayThuong"), so(ngayThuong));
    m_query.bindValue(QStringLiteral(":ngayThamNien"), so(ngayThamNien));
    m_query.bindValue(QStringLiteral(":ngayNamTruoc"), so(ngayNamTruoc));
    m_query.bindValue(QStringLiteral(":ngayThuong1"), so(ngayThuongConLai()));
    m_query.bindValue(QStringLiteral(":ngayThamNien1"), so(ngayThamNienConLai()));
    m_query.bindValue(QStringLiteral(":ngayNamTruoc1"), so(ngayNamTruocConLai()));
    // The error is saved even on success, so it always reflects this call.
    const bool ok = Sql::exec(m_query);
    m_loi = m_query.lastError();
    if (!ok) {
        qDebug() << "Khong the commit " << m_loi.text();
        return false;
    }
    return true;
}

// Sets nhanVienId but not kyId; the period is bound from ky alone, and the M_ start balances are
// left as stored.
bool ChamCong::capNhat(const QString &nv, int ky)
{
    if (!coTheLuu("cap nhat"))
        return false;
    nhanVienId = nv;
    Sql::Statement &capNhat = cauLenh().capNhat;
    // The callback binds onto the statement's own query just before it runs.
    const bool ok = capNhat.exec([&](QSqlQuery &q) {
        q.bindValue(QStringLiteral(":nhanVienId"), nv);
        q.bindValue(QStringLiteral(":kyid"), ky);
        ganCong(q);
        ganTong(q);
        q.bindValue(QStringLiteral(":ngChiuThue"), so(ngChiuThue));
        q.bindValue(QStringLiteral(":trucTong"), so(trucTong));
        q.bindValue(QStringLiteral(":daCham"), daCham);
        // The plain leave columns receive what remains, the same values them() writes to them.
        q.bindValue(QStringLiteral(":ngayThuong"), so(ngayThuongConLai()));
        q.bindValue(QStringLiteral(":ngayThamNien"), so(ngayThamNienConLai()));
        q.bindValue(QStringLiteral(":ngayNamTruoc"), so(ngayNamTruocConLai()));
    });
    m_loi = capNhat.lastError();
    if (!ok) {
        qDebug() << m_loi.text();
        return false;
    }
    return true;
}

bool ChamCong::xoa(const QString &nv, const QString &ky)
{
    QString loi;
    // The period is passed as text; no span check is needed because only keys are used.
    const bool ok =
        Sql::exec(m_query, QStringLiteral("delete from CHAMCONG where KYID = :kyid and NHANVIENID = :nvid"), {ky, nv}, &loi);
    m_loi = m_query.lastError();
    if (!ok) {
        qDebug() << "Khong the xoa cong cua nhan vien " << loi;
        return false;
    }
    return true;
}

bool ChamCong::datTrangThai(bool trangThai)
{
    Sql::Statement &trangThaiCong = cauLenh().trangThai;
    // Targets the row of the current nhanVienId and kyId, the last ones this object loaded or set.
    const bool ok = trangThaiCong.exec({trangThai, nhanVienId, kyId});
    m_loi = trangThaiCong.lastError();
    if (!ok) {
        qDebug() << "Loi cap nhat trang thai cham cong bang tay. " << m_loi.text();
        return false;
    }
    return true;
}

namespace {

// Whether the server still holds the transaction of this session: a
// statement it refused leaves it open, a deadlock rolls it back whole.
// *hoiDuoc false (and *loi why) when the question itself failed.
bool conGiaoDich(bool *hoiDuoc, QSqlError *loi)
{
    // @@in_transaction is a MySQL session variable that reads 1 while a transaction is open.
    QSqlQuery hoi(QSqlDatabase::database());
    *hoiDuoc = Sql::exec(hoi, QStringLiteral("SELECT @@in_transaction")) && hoi.next();
    *loi = hoi.lastError();
    return *hoiDuoc && hoi.value(0).toInt() == 1;
}

} // namespace

KetQuaNhap ChamCong::nhapExcel(const QString &tenFile, int ky, int dongCuoi, int cotDau)
{
    KetQuaNhap ketQua;
    // setKy fixes thang, nam, ngayBatDau and soNgay, which the sheet name and the day columns
    // depend on.
    if (!setKy(ky)) {
        ketQua.loi = QStringLiteral("Không có kỳ công %1.").arg(ky);
        return ketQua;
    }
    // The sheet is named month, dot, year; a month of 7 gives a name starting "7.".
    const QString tenSheet = QString::number(thang) + QLatin1Char('.') + QString::number(nam);
    qDebug() << tenSheet;
    // A file that will not open or a sheet that is missing returns ketQua as these calls left it.
    const auto xlsx = moSoNhap(tenFile, &ketQua);
    if (!xlsx || !chonTrangNhap(*xlsx, tenSheet, &ketQua))
        return ketQua;

    // Only employees of the departments the user's attendance list offers.
    const QStringList phongBanDuocCham = departmentsByRight(0);
    // Prepared once here and run for every row, with the employee key as its only value.
    Sql::Statement phongBanCua(QStringLiteral("select PHONGBANID from NHAN_VIEN where NHANVIENID = ?"));

    // The rows go in together: one commit, not one per row. A row is written
    // by one statement (its cells, totals and state), which the server
    // stores whole or not at all, so a row it refuses is skipped whole. A
    // connection lost on the way takes the rows of the run with it, and the
    // import says so; so does a transaction the server ended behind it (a
    // deadlock's victim is rolled back whole): the rows before are gone and
    // those after would each be stored on their own.
    Transaction tx;
    if (!tx.ok()) {
        ketQua.loi = QStringLiteral("Không bắt đầu được việc ghi chấm công: ") + tx.errorText();
        return ketQua;
    }
    bool matKetNoi = false;
    bool matGiaoDich = false;
    // Data rows start at sheet row 9 and dongCuoi is excluded: dongCuoi 50 reads rows 9 to 49.
    const int dongDau = 9;
    // Either loss ends the loop at once, since every later row would be lost or stored outside the
    // transaction.
    for (int r = dongDau; r < dongCuoi && !matKetNoi && !matGiaoDich; ++r) {
        DongNhap dong(*xlsx, r);
        const QString nv = dong.vanBan(2, 100, QStringLiteral("mã nhân viên"));
        qDebug() << nv;
        // A blank key row is skipped silently unless reading it marked the row invalid, in which
        // case it is listed with its reason.
        if (nv.isEmpty()) {
            if (!dong.hopLe())
                ketQua.boQuaDong(r, dong.lyDo());
            continue;
        }
        // The day pairs of the span, upper-cased, each day's cell within
        // what its column (TEXT) holds.
        QVector<QPair<QString, QString>> ngayCong(soNgay);
        // Stops at the first invalid cell, whose reason stays on the row.
        for (int i = 0; i < soNgay && dong.hopLe(); ++i) {
            const QString ten = ngayText(ngayBatDau.addDays(i));
            ngayCong[i].first =
                dong.vanBan(cotDau + 2 * i, 100, QStringLiteral("mã công ngày %1").arg(ten)).toUpper();
            ngayCong[i].second =
                dong.vanBan(cotDau + 2 * i + 1, 100, QStringLiteral("ngoài giờ ngày %1").arg(ten)).toUpper();
        }
        if (dong.hopLe()) {
            QSqlQuery &pb = phongBanCua.query();
            // A failed lookup ends the import only if its error says the connection is gone;
            // otherwise just this row is skipped.
            if (!phongBanCua.exec({nv})) {
                matKetNoi = DQReconnect::isConnectionLost(phongBanCua.lastError());
                dong.boQua(QStringLiteral("không đọc được phòng ban của %1 (%2)")
                               .arg(nv, DQReconnect::userText(phongBanCua.lastError())));
            } else if (!pb.next()) {
                dong.boQua(QStringLiteral("không có nhân viên mã %1").arg(nv));
            } else if (!phongBanDuocCham.contains(pb.value(0).toString())) {
                dong.boQua(QStringLiteral("%1 thuộc phòng ban %2, không có trong danh sách chấm công của bạn")
                               .arg(nv, pb.value(0).toString()));
            }
            // Releases the lookup's result so the same statement can run again for the next row.
            pb.finish();
        }
        // The import only updates: an employee without a CHAMCONG row for the period is skipped,
        // never inserted.
        if (dong.hopLe() && !layChamCong(nv, ky)) {
            // Only a statement that failed can mean a lost connection; a missing row never does.
            matKetNoi = m_loiTai && DQReconnect::isConnectionLost(loiCuoi());
            dong.boQua(m_loiTai ? QStringLiteral("không đọc được chấm công của %1 (%2)")
                                      .arg(nv, DQReconnect::userText(loiCuoi()))
                                : QStringLiteral("%1 chưa có dòng chấm công của kỳ").arg(nv));
        }
        if (!dong.hopLe()) {
            ketQua.boQuaDong(r, dong.lyDo());
            continue;
        }
        // Only the NGAY, THU, CONGCHINH and NG keys are replaced; other keys of a loaded cell
        // stay, and objects are appended if fewer cells were loaded.
        for (int i = 0; i < soNgay; ++i) {
            if (i >= danhSachCong.size())
                danhSachCong.append(QJsonObject());
            QJsonObject &cong = danhSachCong[i];
            const QDate ngay = ngayBatDau.addDays(i);
            cong.insert(QStringLiteral("NGAY"), ngayText(ngay));
            cong.insert(QStringLiteral("THU"), ngay.dayOfWeek());
            cong.insert(QStringLiteral("CONGCHINH"), ngayCong.at(i).first);
            cong.insert(QStringLiteral("NG"), ngayCong.at(i).second);
        }
        // Runs on the updated cells, so capNhat below writes values derived from the imported
        // codes.
        tinhToan();
        // An imported row is not one checked by hand: its state goes in the
        // row's one statement.
        daCham = false;
        if (!capNhat(nv, ky)) {
            matKetNoi = DQReconnect::isConnectionLost(loiCuoi());
            ketQua.boQuaDong(r, QStringLiteral("không ghi được chấm công của %1 (%2)")
                                    .arg(nv, DQReconnect::userText(loiCuoi())));
            // Refused: whether the server still holds the import's transaction.
            bool hoiDuoc = false;
            QSqlError loiHoi;
            // Only asked when the connection is not already known lost. The question failing on a
            // lost connection counts as a lost connection; failing otherwise, or answering 0,
            // marks the transaction lost; answering 1 lets the loop go on to the next row.
            if (!matKetNoi && !conGiaoDich(&hoiDuoc, &loiHoi)) {
                matKetNoi = !hoiDuoc && DQReconnect::isConnectionLost(loiHoi);
                matGiaoDich = !matKetNoi;
            }
            continue;
        }
        // Counted only after the row's update ran inside the still-open transaction.
        ++ketQua.soDongDaNhap;
        emit setViTriDangXuLy(r);
    }
    // Any of the three undoes the whole run: rollback, the count reset to 0 and one message saying
    // no row was kept.
    if (matKetNoi || matGiaoDich || !tx.commit()) {
        // A commit the lost connection refused is told as the rows' loss is.
        matKetNoi = matKetNoi || DQReconnect::saysConnectionLost(tx.errorText());
        const QString vi = matKetNoi     ? QStringLiteral("mất kết nối với máy chủ cơ sở dữ liệu")
                           : matGiaoDich ? QStringLiteral("máy chủ cơ sở dữ liệu đã hủy việc ghi giữa chừng")
                                         : tx.errorText();
        tx.rollback();
        ketQua.soDongDaNhap = 0;
        ketQua.loi = QStringLiteral("Không ghi được chấm công (%1): không có dòng nào được nhập, xin nhập lại.").arg(vi);
        return ketQua;
    }

    // Rows of attendance below the range are not read: say how many.
    const QXlsx::CellRange vung = xlsx->dimension();
    // A row counts when it holds an employee key (B) and a day's code or
    // overtime. Only the cells the sheet holds are looked at, row by row: a
    // column filled down to the sheet's last row costs its cells, not every
    // day column of every row.
    const int dongTu = std::max(dongCuoi, dongDau);
    const int cotCuoi = cotDau + 2 * soNgay - 1;
    int ngoaiVung = 0;
    int dongXet = 0;
    bool coMa = false;
    bool coCong = false;
    // Rows from max(dongCuoi, 9) to the sheet's last, columns from min(2, cotDau), at least 1, to
    // max(2, cotCuoi), so column B is always read. With cotDau 6 and 31 days, cotCuoi is 67.
    const QXlsx::CellRange duoi(dongTu, std::max(1, std::min(2, cotDau)), vung.lastRow(), std::max(2, cotCuoi));
    xlsx->readCells(duoi, [&](int r, int c, const QVariant &giaTri) {
        // A new row number flushes the previous row's count: it counts only if it had both a key
        // in B and a non-blank day cell.
        if (r != dongXet) {
            ngoaiVung += coMa && coCong;
            dongXet = r;
            coMa = coCong = false;
        }
        if (!oTrong(giaTri)) {
            coMa = coMa || c == 2;
            coCong = coCong || (c >= cotDau && c <= cotCuoi);
        }
        return true;
    });
    // The last row seen has no following row to flush it, so it is counted here.
    ngoaiVung += coMa && coCong;
    if (ngoaiVung > 0)
        ketQua.ghiChu << QStringLiteral("%1 dòng chấm công từ dòng %2 trở xuống không được nhập: chỉ đọc các dòng "
                                        "%3 đến %4.")
                             .arg(ngoaiVung)
                             .arg(std::max(dongCuoi, dongDau))
                             .arg(dongDau)
                             .arg(dongCuoi - 1);
    return ketQua;
}

bool ChamCong::xuatChiTietCong(int ky, const QString &tenFile, const QString &phongBanId)
{
    // The template is read from reports/ beside the executable; saveAs below writes to tenFile, so
    // the template itself is never overwritten.
    QXlsx::Document xlsx(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/mau_chitiet_cong.xlsx"));
    QXlsx::Format thuong;
    thuong.setBorderStyle(QXlsx::Format::BorderHair);
    QXlsx::Format chuNhat = thuong;
    // Alpha 127 makes the Sunday fill half transparent.
    chuNhat.setPatternBackgroundColor(QColor(164, 193, 232, 127));

    int thangKy = 0;
    int namKy = 0;
    m_query.clear();
    QString loi;
    // A period that cannot be read does not stop the export: thangKy and namKy stay 0 and the
    // title cell is not written.
    if (!Sql::exec(m_query, QStringLiteral("select * from KY where KYID = :kyid"), {ky}, &loi)) {
        Notifier::critical(nullptr, QStringLiteral("Error"), QStringLiteral("Chi tiet loi: ") + loi);
    } else if (!m_query.next()) {
        qDebug() << "Khong lay thong tin duoc";
    } else {
        thangKy = m_query.value(QStringLiteral("THANG")).toInt();
        namKy = m_query.value(QStringLiteral("NAM")).toInt();
        xlsx.write(QStringLiteral("D1"), QStringLiteral("BẢNG CHẤM CÔNG -  TỔNG HỢP CÁC PHÒNG BAN ")
                                             + m_query.value(QStringLiteral("DIEN_GIAI")).toString());
    }

    // N1 to N31 come first, at positions 0 to 30, so ds.value(k) below is day k.
    QString sql = QStringLiteral(
        "select N1, N2, N3, N4, N5, N6, N7, N8, N9, N10, N11, N12, N13, N14, N15, N16, N17, N18, N19, N20, N21, "
        "N22, N23, N24, N25, N26, N27, N28, N29, N30, N31,CHAMCONG.NHANVIENID as nvid,HO_VA_TEN,TEN_CHUC_VU,"
        "TEN_PHONG_BAN,NGAY_CONG,SO_NGAY_LE_TET,SO_NGAY_NGHI_PHEP,SO_NGAY_NGHI_BU,SO_NGAY_CONG_TAC,"
        "SO_NGAY_CHE_DO,NGHI_OM,TONG_SO_NGAY_CONG,HUONG_CHE_DO_BH,VIEC_RIENG,KHONG_PHEP,LAM_THEM_NEU_NGHI_BU,"
        "TONG_NGAY_KHONG_HUONG_CONG,NGOAI_GIO_NGAY_THUONG,NGOAI_GIO_CHU_NHAT,NGOAI_GIO_LE,TONG_NGOAI_GIO,"
        "NG_CHIUTHUE,TRUC_NOI_BO_NGAY_THUONG,TRUC_NOI_BO_CHU_NHAT,TRUC_NOI_BO_LE,TRUC_TONG,"
        "SO_NGAY_LAM_VIEC_HUONG_COM_TRUA from CHAMCONG left join NHAN_VIEN on NHAN_VIEN.NHANVIENID = "
        "CHAMCONG.NHANVIENID left join CHUC_VU on CHUC_VU.CHUCVUID = NHAN_VIEN.CHUCVUID left join PHONG_BAN on "
        "PHONG_BAN.PHONGBANID = NHAN_VIEN.PHONGBANID where KYID = :kyid");
    QVariantList giaTri{ky};
    // The all-departments value adds no department filter.
    if (phongBanId != NhanSu::tatCaPhongBan) {
        sql += QStringLiteral(" and NHAN_VIEN.PHONGBANID = :phongBanid");
        giaTri << phongBanId;
    }
    QSqlQuery ds(QSqlDatabase::database());
    if (!Sql::exec(ds, sql, giaTri, &loi)) {
        qDebug() << "Khong the nhan danh sach cham " << loi;
        return false;
    }

    // size() is -1 when the driver cannot tell the row count; it is clamped to 0.
    emit setMaxSoDong(std::max(0, ds.size()));

    static const char *const cotTong[] = {
        "NGAY_CONG", "SO_NGAY_LE_TET", "SO_NGAY_NGHI_PHEP", "SO_NGAY_NGHI_BU", "SO_NGAY_CONG_TAC",
        "SO_NGAY_CHE_DO", "NGHI_OM", "TONG_SO_NGAY_CONG", "HUONG_CHE_DO_BH", "VIEC_RIENG", "KHONG_PHEP",
        "LAM_THEM_NEU_NGHI_BU", "TONG_NGAY_KHONG_HUONG_CONG", "NGOAI_GIO_NGAY_THUONG", "NGOAI_GIO_CHU_NHAT",
        "NGOAI_GIO_LE", "TONG_NGOAI_GIO", "NG_CHIUTHUE", "TRUC_NOI_BO_NGAY_THUONG", "TRUC_NOI_BO_CHU_NHAT",
        "TRUC_NOI_BO_LE"};

    int j = 0;
    while (ds.next()) {
        const int r = 8 + j;
        for (int k = 0; k < kSoCot; ++k) {
            const QJsonObject cong = docCong(ds.value(k));
            // 7 is Sunday in QDate::dayOfWeek numbering, the value the import stores as THU.
            const QXlsx::Format &dang = thu(cong) == 7 ? chuNhat : thuong;
            // Day k fills columns 28 + 2k and 29 + 2k: day 0 goes to 28 and 29, day 30 to 88 and
            // 89.
            xlsx.write(r, 28 + 2 * k, congChinh(cong), dang);
            xlsx.write(r, 29 + 2 * k, ngoaiGio(cong), dang);
        }
        xlsx.write(r, 1, r + 1, thuong);
        xlsx.write(r, 2, ds.value(QStringLiteral("nvid")).toString(), thuong);
        xlsx.write(r, 3, ds.value(QStringLiteral("HO_VA_TEN")).toString(), thuong);
        xlsx.write(r, 4, ds.value(QStringLiteral("TEN_CHUC_VU")).toString(), thuong);
        xlsx.write(r, 5, ds.value(QStringLiteral("TEN_PHONG_BAN")).toString(), thuong);
        // The 21 totals go to columns 6 to 26 in cotTong's order, then lunch days to 27 as a whole
        // number.
        for (int c = 0; c < 21; ++c)
            xlsx.write(r, 6 + c, ds.value(QLatin1String(cotTong[c])).toDouble(), thuong);
        xlsx.write(r, 27, static_cast<int>(ds.value(QStringLiteral("SO_NGAY_LAM_VIEC_HUONG_COM_TRUA")).toDouble()),
                   thuong);
        // Header cells are written with the first data row only, so an empty result leaves them as
        // the template has them.
        if (j == 0) {
            xlsx.write(QStringLiteral("A1"), QDate::currentDate());
            // soNgayQuiDinh is this object's field as last loaded, not a value from this query.
            xlsx.write(3, 34, static_cast<double>(soNgayQuiDinh));
            xlsx.write(4, 28, QDate(namKy, thangKy, 26));
        }
        emit setViTriDangXuLy(j);
        ++j;
    }

    const int p = 8 + j;
    // The signature block starts two rows below the last data row, with the names six rows under
    // it.
    xlsx.write(p + 2, 2, QStringLiteral("Giám đốc"));
    xlsx.write(p + 2, 6, QStringLiteral("Người lập"));
    xlsx.write(p + 8, 2, NhanSu::tenGiamDoc);
    const QStringList nguoiLap = TaiKhoan::lastLogin();
    // The creator's name is the second entry of lastLogin; with fewer than two entries the cell is
    // left empty.
    xlsx.write(p + 8, 6, nguoiLap.size() > 1 ? nguoiLap.at(1) : QString());
    const bool daLuu = xlsx.saveAs(tenFile);
    if (!daLuu)
        qDebug() << "Khong the luu tep cham cong" << tenFile << xlsx.errorString();
    // Emitted whether or not the save worked, but not when the list query failed earlier and
    // returned.
    emit ketThucDongExcel();
    return daLuu;
}

#pragma once
#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QVector>

// One employee's attendance of one pay period, without the database: the day
// span, the day cells, the totals computed from them and the leave balances.
// ChamCong adds the store; everything here is plain computation, so the
// counting rules can be driven directly.
//
// Day cell: a JSON object with "NGAY" (text "dd/M"), "THU" (1 = Monday to
// 7 = Sunday), "CONGCHINH" (the main attendance code), "NG" (overtime hours
// or a code), "L" (1 marks a public holiday) and "TONG" (the day's weight,
// kept for the grid).
class BangCong
{
public:
    // Identity and period
    QString nhanVienId;
    int kyId = 0;
    int thang = 0;
    int nam = 0;
    QDate ngayBatDau;
    int soNgay = 0;
    QVector<QJsonObject> danhSachCong;
    float soNgayQuiDinh = 0;
    bool daCham = false;
    QString noiDung;
    QString ghiChu;
    QString chucVu;

    // Day counts, overtime and duty
    float ngayCong = 0;
    float soNgayLeTet = 0;
    float soNgayNghiPhep = 0;
    float soNgayNghiBu = 0;
    float soNgayCongTac = 0;
    float soNgayCheDo = 0;
    float nghiOm = 0;
    float tongSoNgayCong = 0;
    float huongCheDoBh = 0;
    float viecRieng = 0;
    float khongPhep = 0;
    float lamThemNeuNghiBu = 0;
    float tongNgayKhongHuongCong = 0;
    float ngoaiGioNgayThuong = 0;
    float ngoaiGioChuNhat = 0;
    float ngoaiGioLe = 0;
    float ngChiuThue = 0;
    float tongNgoaiGio = 0;
    float trucNoiBoNgayThuong = 0;
    float trucNoiBoChuNhat = 0;
    float trucNoiBoLe = 0;
    float trucTong = 0;
    float soNgayLamViecHuongComTrua = 0;
    bool duocHuongPhieuGao = false;
    // Kept in memory only
    float soNgayKT = 0;
    float soNuaNgayT = 0;
    float soNgayTC = 0;

    // Leave balances at the start of the period (month, seniority, carried
    // over from the previous year), what this period used of each, and the
    // remaining leave.
    float ngayThuong = 0;
    float ngayThamNien = 0;
    float ngayNamTruoc = 0;
    float daDungThuong = 0;
    float daDungThamNien = 0;
    float daDungNamTruoc = 0;
    float ngayNghiVuot = 0;
    float tongNgayNghi = 0;
    float ngayNghiConLai = 0;
    float m_ngayNghiConLai = 0;
    int ngayNghiTheoTm = 0;

    // --- Period span -------------------------------------------------------

    // First day of the span of month `thang` of `nam`: day ngayCatKy of the
    // previous month.
    static QDate ngayBatDauKy(int thang, int nam);
    // Sets thang, nam, ngayBatDau, soNgay and soNgayQuiDinh. The span ends,
    // exclusive, on day ngayCatKy of the period's month.
    void datKhoang(int thang, int nam);
    // No span: no start day, 0 days, 0 standard days.
    void xoaKhoang();
    // Standard working days of the span: 1 for Monday to Friday, 0.5 for
    // Saturday; 0 for an empty span.
    float soNgayQuyDinh() const;
    static float soNgayQuyDinh(const QDate &batDau, int soNgay);

    // --- Day cells ---------------------------------------------------------

    // "dd/M": 05/3, 26/12.
    static QString ngayText(const QDate &ngay);
    // X on Monday to Friday, X/2 on Saturday, no code on Sunday.
    static QJsonObject congMacDinh(const QDate &ngay);
    // Replaces the cells with the default cells of the span.
    void taoCongMacDinh();
    // The stored text of a cell: indented JSON, keys in order.
    static QByteArray vanBanCong(const QJsonObject &cong);
    // A cell from a column value; NULL or no JSON object gives an empty cell.
    static QJsonObject docCong(const QVariant &giaTri);
    // Readers: texts other than JSON strings read as empty, numbers other
    // than JSON numbers as 0.
    static QString congChinh(const QJsonObject &cong);
    static QString ngoaiGio(const QJsonObject &cong);
    static int thu(const QJsonObject &cong);
    static int le(const QJsonObject &cong);

    // --- Totals ------------------------------------------------------------

    // One decimal, halves up.
    static float r1(float x);
    // Recomputes every total from the first soNgay cells, soNgayQuiDinh and
    // the three start balances, which it never changes: running it again
    // gives the same figures. Leaves daCham false.
    void tinhToan();
    // Clears the leave balances and what the period used of them, before the
    // next employee's balances are carried over.
    void xoaSoDuNghi();
    void tinhNgayKhongHuongCong();
    void tinhNgayCong();
    void tinhNgoaiGio();
    void tinhNgayComTrua();
    // Charges x paid-leave days, half a day at a time, to the carried, then
    // the seniority, then the month's balance; the rest is leave beyond them.
    void truNgayPhep(float x);

    // --- Leave balances carried over ----------------------------------------

    // What is left of each balance after this period, as stored in the plain
    // columns: start minus used; the carried-over days expire after March
    // (0 from April on) and are never stored negative.
    float ngayThuongConLai() const;
    float ngayThamNienConLai() const;
    float ngayNamTruocConLai() const;

    // The month's leave of a new period from the previous period's
    // NGAY_NGHI_CUA_THANG: one more day, or 1 when nothing was left.
    static float ngayThuongKeTiep(float cuaThangTruoc);
    // The month's leave of an employee without a previous row: 1 when they
    // joined by the 14th, or in a later month than the period's (a December
    // joining for a January period); else 0.
    static float ngayThuongNhanVienMoi(const QDate &ngayVao, int thangKy);
    // January: the days carried over from the previous remaining leave x:
    // 1 for 0.5..1, x for 1..5, at most 5, 0 below 0.5.
    static float ngayNamTruocDauNam(float conLaiTruoc);
    // January: one seniority day per full five years.
    static float ngayThamNienDauNam(int soNamThamNien);

    // The balances from the previous period's row.
    void chuyenTuKyTruoc(float cuaThang, float theoTn, float chuyenNamTruoc, float conLai);
    // The balances of an employee without a previous row.
    void batDauNhanVienMoi(const QDate &ngayVao, int thangKy);
    // After either: in January the year's balances start again.
    void apDungDauNam(int soNamThamNien);
};

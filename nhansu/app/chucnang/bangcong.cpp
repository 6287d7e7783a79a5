/*
 * Computes one employee's attendance for one pay period without touching the database. datKhoang
 * fixes the span and its standard days, and danhSachCong is filled with default or stored day
 * cells. tinhToan then resets the counters and runs its passes in a fixed order: the BH, VR, KP
 * and TB codes, the day-type counts, overtime and duty, lunch days, and finally the leave charge.
 * Later passes read earlier results: tinhNgayCong subtracts tongNgayKhongHuongCong,
 * tinhNgayComTrua folds in soNgayTC, and truNgayPhep charges the P days and moves any excess to
 * viecRieng. The balance helpers set the three start balances, which must be in place before
 * tinhToan charges them.
 */
#include "bangcong.h"

#include "calendarstate.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <cmath>

namespace {

const QString kNgay = QStringLiteral("NGAY");
const QString kThu = QStringLiteral("THU");
const QString kCongChinh = QStringLiteral("CONGCHINH");
const QString kNgoaiGio = QStringLiteral("NG");
const QString kLe = QStringLiteral("L");

// The cell of day i, an empty one beyond the cells held.
QJsonObject congThu(const QVector<QJsonObject> &cong, int i)
{
    // Cells past the end read as empty texts and zeros, so a short danhSachCong counts those days
    // as carrying no code.
    return i < cong.size() ? cong.at(i) : QJsonObject();
}

// 1 for the code, 0.5 for its half form, else 0.
float giaTriMa(const QString &text, const QString &ma)
{
    if (text == ma)
        return 1;
    // The match is exact. For example, "KP/2" against "KP" gives 0.5 and "KP" gives 1, while "kp"
    // or "KP/3" give 0.
    if (text == ma + QStringLiteral("/2"))
        return 0.5f;
    return 0;
}

} // namespace

// --- Period span -------------------------------------------------------------

QDate BangCong::ngayBatDauKy(int thang, int nam)
{
    // January takes December of the previous year, so the span can cross the year boundary.
    return thang == 1 ? QDate(nam - 1, 12, ngayCatKy) : QDate(nam, thang - 1, ngayCatKy);
}

void BangCong::datKhoang(int thangKy, int namKy)
{
    thang = thangKy;
    nam = namKy;
    ngayBatDau = ngayBatDauKy(thangKy, namKy);
    // The end date is exclusive, so soNgay is the length of the previous month: 31 when that month
    // has 31 days, 28 or 29 when it is February.
    soNgay = static_cast<int>(ngayBatDau.daysTo(QDate(namKy, thangKy, ngayCatKy)));
    // This must follow the two assignments above, because soNgayQuyDinh() reads ngayBatDau and
    // soNgay.
    soNgayQuiDinh = soNgayQuyDinh();
}

void BangCong::xoaKhoang()
{
    ngayBatDau = QDate();
    soNgay = 0;
    soNgayQuiDinh = 0;
}

float BangCong::soNgayQuyDinh() const
{
    return soNgayQuyDinh(ngayBatDau, soNgay);
}

float BangCong::soNgayQuyDinh(const QDate &batDau, int soNgay)
{
    float tong = 0;
    // Example: 30 days starting on a Monday are four full weeks at 5.5 each (22) plus a Monday and
    // a Tuesday, 24 in all. Sundays add nothing.
    for (int i = 0; i < soNgay; ++i) {
        const int thuTrongTuan = batDau.addDays(i).dayOfWeek();
        if (thuTrongTuan <= 5)
            tong += 1;
        else if (thuTrongTuan == 6)
            tong += 0.5f;
    }
    return tong;
}

// --- Day cells -----------------------------------------------------------------

QString BangCong::ngayText(const QDate &ngay)
{
    return ngay.toString(QStringLiteral("dd/M"));
}

QJsonObject BangCong::congMacDinh(const QDate &ngay)
{
    QJsonObject cong;
    cong.insert(kNgay, ngayText(ngay));
    cong.insert(kThu, ngay.dayOfWeek());
    // Sunday gets no CONGCHINH key at all, and congChinh reads that as an empty text.
    if (ngay.dayOfWeek() <= 5)
        cong.insert(kCongChinh, QStringLiteral("X"));
    else if (ngay.dayOfWeek() == 6)
        cong.insert(kCongChinh, QStringLiteral("X/2"));
    return cong;
}

void BangCong::taoCongMacDinh()
{
    // Any edited cells are discarded. The result has exactly soNgay cells, one per day from
    // ngayBatDau.
    danhSachCong.clear();
    danhSachCong.reserve(soNgay);
    for (int i = 0; i < soNgay; ++i)
        danhSachCong.append(congMacDinh(ngayBatDau.addDays(i)));
}

QByteArray BangCong::vanBanCong(const QJsonObject &cong)
{
    return QJsonDocument(cong).toJson(QJsonDocument::Indented);
}

QJsonObject BangCong::docCong(const QVariant &giaTri)
{
    if (giaTri.isNull())
        return QJsonObject();
    // Text that does not parse, or that parses to an array, also gives an empty cell.
    const QJsonDocument doc = QJsonDocument::fromJson(giaTri.toByteArray());
    return doc.isObject() ? doc.object() : QJsonObject();
}

QString BangCong::congChinh(const QJsonObject &cong)
{
    return cong.value(kCongChinh).toString();
}

QString BangCong::ngoaiGio(const QJsonObject &cong)
{
    return cong.value(kNgoaiGio).toString();
}

int BangCong::thu(const QJsonObject &cong)
{
    return cong.value(kThu).toInt();
}

int BangCong::le(const QJsonObject &cong)
{
    return cong.value(kLe).toInt();
}

// --- Totals ----------------------------------------------------------------------

float BangCong::r1(float x)
{
    // Example: 2.25 gives floor(23)/10 = 2.3 and 2.24 gives floor(22.9)/10 = 2.2. For negatives,
    // halves go toward zero: -0.25 gives -0.2.
    return std::floor(10.0f * x + 0.5f) / 10.0f;
}

void BangCong::tinhToan()
{
    // The counters the passes add to are zeroed here. tinhNgoaiGio zeroes its own counters, and
    // the first pass assigns tongNgayKhongHuongCong rather than adding to it.
    ngayCong = 0;
    soNgayLeTet = 0;
    soNgayNghiPhep = 0;
    soNgayNghiBu = 0;
    soNgayCongTac = 0;
    soNgayCheDo = 0;
    nghiOm = 0;
    soNuaNgayT = 0;
    soNgayKT = 0;
    huongCheDoBh = 0;
    viecRieng = 0;
    khongPhep = 0;
    lamThemNeuNghiBu = 0;
    soNgayLamViecHuongComTrua = 0;
    daCham = false;

    tinhNgayKhongHuongCong();
    tinhNgayCong();
    tinhNgoaiGio();
    tinhNgayComTrua();
    // The P count is passed by value, and truNgayPhep then overwrites soNgayNghiPhep with only the
    // part the balances cover. The uncovered part stays subtracted from ngayCong and is added to
    // viecRieng and tongNgayKhongHuongCong.
    truNgayPhep(soNgayNghiPhep);

    // Example: 22 worked days, 1 holiday and 1 covered leave day give 24. Days coded BH, VR, KP or
    // TB are not part of this total.
    tongSoNgayCong = ngayCong + soNgayLeTet + soNgayNghiPhep + soNgayNghiBu + soNgayCongTac + soNgayCheDo + nghiOm;
    // This test already sees the excess leave added by truNgayPhep. Two KP/2 halves make khongPhep
    // 1 and clear the flag, and so do 3.5 days of the four codes plus excess leave.
    duocHuongPhieuGao = !(khongPhep >= 1 || tongNgayKhongHuongCong >= 3.5f);
}

void BangCong::tinhNgayKhongHuongCong()
{
    for (int i = 0; i < soNgay; ++i) {
        const QJsonObject cong = congThu(danhSachCong, i);
        // Both fields of a day are scored, so "VR" as the main code with "VR/2" in the overtime
        // field gives 1.5 days for a single date.
        for (const QString &text : {congChinh(cong), ngoaiGio(cong)}) {
            huongCheDoBh += giaTriMa(text, QStringLiteral("BH"));
            viecRieng += giaTriMa(text, QStringLiteral("VR"));
            khongPhep += giaTriMa(text, QStringLiteral("KP"));
            lamThemNeuNghiBu += giaTriMa(text, QStringLiteral("TB"));
        }
    }
    tongNgayKhongHuongCong = huongCheDoBh + viecRieng + khongPhep + lamThemNeuNghiBu;
}

void BangCong::tinhNgayCong()
{
    struct HoMa
    {
        QString ma;
        float BangCong::*dich;
    };
    const HoMa hoMa[] = {
        {QStringLiteral("KT"), &BangCong::soNgayKT},        {QStringLiteral("L"), &BangCong::soNgayLeTet},
        {QStringLiteral("P"), &BangCong::soNgayNghiPhep},   {QStringLiteral("NB"), &BangCong::soNgayNghiBu},
        {QStringLiteral("CT"), &BangCong::soNgayCongTac},   {QStringLiteral("CD"), &BangCong::soNgayCheDo},
        {QStringLiteral("O"), &BangCong::nghiOm},
    };
    const QString nuaNgayT = QStringLiteral("T/2");

    for (int i = 0; i < soNgay; ++i) {
        const QJsonObject cong = congThu(danhSachCong, i);
        const QString cc = congChinh(cong);
        const QString ng = ngoaiGio(cong);
        // A main code of N skips every family test for that day, its overtime field included.
        if (cc == QStringLiteral("N"))
            continue;
        // A code in the overtime field ends the day's tests.
        // The KT family tests its whole-day codes first (CC, then NG, which
        // ends the day) and its halves after; the later families test both
        // CC forms before the NG forms.
        bool ketThuc = false;
        // Families are tried in this order, and a match in the overtime field ends the loop, so
        // later families are never tested for that day. For example, main code "P" with overtime
        // "KT" counts one KT day and no P day.
        for (const HoMa &ho : hoMa) {
            const QString nua = ho.ma + QStringLiteral("/2");
            const bool caNgayTruoc = &ho == &hoMa[0];
            if (cc == ho.ma)
                this->*ho.dich += 1;
            // Only the KT family tests its whole overtime code before its main-code half. So
            // "KT/2" with "KT" gives 1 KT day, while "L/2" with "L" gives 1.5 holiday days.
            if (caNgayTruoc && ng == ho.ma) {
                this->*ho.dich += 1;
                ketThuc = true;
                break;
            }
            if (cc == nua)
                this->*ho.dich += 0.5f;
            if (ng == ho.ma) {
                this->*ho.dich += 1;
                ketThuc = true;
                break;
            }
            if (ng == nua) {
                this->*ho.dich += 0.5f;
                ketThuc = true;
                break;
            }
        }
        // When an overtime code has matched, T/2 in either field is not counted for that day.
        if (ketThuc)
            continue;
        if (cc == nuaNgayT)
            soNuaNgayT += 0.5f;
        if (ng == nuaNgayT)
            soNuaNgayT += 0.5f;
    }
    // Example: 24 standard days with one P day and one KP day give 24 - 1 - 1 = 22. Each T/2 adds
    // half a day back.
    ngayCong = soNgayQuiDinh - soNgayLeTet - soNgayNghiPhep - soNgayNghiBu - soNgayCongTac - soNgayCheDo - nghiOm
        + soNuaNgayT - tongNgayKhongHuongCong - soNgayKT;
}

void BangCong::tinhNgoaiGio()
{
    ngoaiGioNgayThuong = 0;
    ngoaiGioChuNhat = 0;
    ngoaiGioLe = 0;
    ngChiuThue = 0;
    trucNoiBoNgayThuong = 0;
    trucNoiBoChuNhat = 0;
    trucNoiBoLe = 0;
    trucTong = 0;
    soNgayTC = 0;

    const QString tl = QStringLiteral("TL");
    const QString tr = QStringLiteral("TR");
    const QString tc = QStringLiteral("TC");
    for (int i = 0; i < soNgay; ++i) {
        const QJsonObject cong = congThu(danhSachCong, i);
        const QString cc = congChinh(cong);
        const QString ng = ngoaiGio(cong);
        // Holiday and weekday come from the cell's L and THU values, not from its date. A holiday
        // takes precedence over Sunday.
        const bool ngayLe = le(cong) == 1;
        const bool chuNhat = thu(cong) == 7;

        // TL counts toward holiday duty on any day, before and regardless of the hours test below.
        trucNoiBoLe += giaTriMa(ng, tl) + giaTriMa(cc, tl);

        // Hours are a positive number; any other text (an infinite "INF"
        // included) is a code or nothing.
        const float gio = ng.toFloat();
        if (gio > 0 && std::isfinite(gio)) {
            if (ngayLe)
                ngoaiGioLe += gio * 3 * 0.125f;
            else if (chuNhat)
                ngoaiGioChuNhat += gio * 2 * 0.125f;
            else
                ngoaiGioNgayThuong += gio * 1.5f * 0.125f;
            // A day with hours skips the TR and TC codes, even those in its main field.
            continue;
        }
        float &truc = ngayLe ? trucNoiBoLe : (chuNhat ? trucNoiBoChuNhat : trucNoiBoNgayThuong);
        truc += giaTriMa(ng, tr);
        truc += giaTriMa(cc, tr);
        // TC counts only in cells whose THU is 7.
        if (chuNhat)
            soNgayTC += giaTriMa(cc, tc) + giaTriMa(ng, tc);
    }
    // Each kind is rounded first, so the taxed figure and the total are built from the rounded
    // values.
    ngoaiGioChuNhat = r1(ngoaiGioChuNhat);
    ngoaiGioLe = r1(ngoaiGioLe);
    ngoaiGioNgayThuong = r1(ngoaiGioNgayThuong);
    // Example: 1.0 Sunday and 0.4 weekday give 0.5 + 0.13332 = 0.63332, which rounds to 0.6.
    ngChiuThue = r1(ngoaiGioNgayThuong * 0.3333f + ngoaiGioChuNhat * 0.5f + ngoaiGioLe * 0.6667f);
    tongNgoaiGio = ngoaiGioLe + ngoaiGioChuNhat + ngoaiGioNgayThuong;
    // soNgayTC is added here once. The Sunday duty figure does not include it yet, because
    // tinhNgayComTrua adds it afterwards.
    trucTong = trucNoiBoChuNhat + trucNoiBoLe + trucNoiBoNgayThuong + soNgayTC;
}

void BangCong::tinhNgayComTrua()
{
    const QString x = QStringLiteral("X");
    const QString n = QStringLiteral("N");
    for (int i = 0; i < soNgay; ++i) {
        const QJsonObject cong = congThu(danhSachCong, i);
        const QString cc = congChinh(cong);
        const QString ng = ngoaiGio(cong);
        // X/2 does not count, and a day with X or N in both fields counts twice.
        if (cc == x || cc == n)
            soNgayLamViecHuongComTrua += 1;
        if (ng == x || ng == n)
            soNgayLamViecHuongComTrua += 1;
    }
    // The Sunday duty is halved before TC is folded in, and the fraction is dropped: 3 TR days
    // give 1, then each TC day adds 1. Reversing this line and the next would halve the TC days
    // too.
    soNgayLamViecHuongComTrua += std::trunc(trucNoiBoChuNhat * 0.5f) + soNgayTC;
    trucNoiBoChuNhat += soNgayTC;
}

void BangCong::truNgayPhep(float x)
{
    // This overwrites tongNgayNghi with the sum of the three start balances, replacing the
    // remainder chuyenTuKyTruoc stored there. apDungDauNam must therefore read it before this
    // runs.
    tongNgayNghi = ngayThuong + ngayThamNien + ngayNamTruoc;
    daDungThuong = 0;
    daDungThamNien = 0;
    daDungNamTruoc = 0;
    ngayNghiVuot = 0;
    // x is charged in halves. With x = 2 and start balances of 0.5 carried, 1 seniority and 1
    // month, it uses 0.5, 1 and 0.5. With only 1 month day and x = 3, two days are excess.
    for (int k = 0; k < 2 * x; ++k) {
        if (ngayNamTruoc - daDungNamTruoc > 0)
            daDungNamTruoc += 0.5f;
        else if (ngayThamNien - daDungThamNien > 0)
            daDungThamNien += 0.5f;
        else if (ngayThuong - daDungThuong > 0)
            daDungThuong += 0.5f;
        else
            ngayNghiVuot += 0.5f;
    }
    soNgayNghiPhep = daDungNamTruoc + daDungThamNien + daDungThuong;
    // The start balances stay as they are: the carried-over days expire after
    // March only in what is stored (ngayNamTruocConLai), so a rerun charges
    // the same balances again.
    if (ngayNghiVuot > 0) {
        viecRieng += ngayNghiVuot;
        tongNgayKhongHuongCong += ngayNghiVuot;
        // The remainder is minus the excess: -2 in the second example above.
        ngayNghiConLai = -ngayNghiVuot;
    } else {
        // The remainder is the start total minus x: 2.5 - 2 = 0.5 in the first example above.
        ngayNghiConLai = tongNgayNghi - x;
    }
}

// --- Leave balances carried over ----------------------------------------------------

float BangCong::ngayThuongConLai() const
{
    return ngayThuong - daDungThuong;
}

float BangCong::ngayThamNienConLai() const
{
    return ngayThamNien - daDungThamNien;
}

float BangCong::ngayNamTruocConLai() const
{
    // From April on (thang 4 to 12), the carried days are reported as 0 whatever is left.
    if (thang > 3)
        return 0;
    return std::max(0.0f, ngayNamTruoc - daDungNamTruoc);
}

float BangCong::ngayThuongKeTiep(float cuaThangTruoc)
{
    // Example: 0.5 left gives 1.5 for the new period, while 0 or -2 left gives 1.
    return cuaThangTruoc <= 0 ? 1.0f : cuaThangTruoc + 1;
}

float BangCong::ngayThuongNhanVienMoi(const QDate &ngayVao, int thangKy)
{
    // Only day and month are compared, not the year. Joining on the 20th of month 12 for period 1
    // gives 1; joining on the 20th of month 3 for period 3 gives 0.
    if (ngayVao.day() <= 14)
        return 1;
    return ngayVao.month() > thangKy ? 1.0f : 0.0f;
}

float BangCong::ngayNamTruocDauNam(float x)
{
    // Example: 0.7 gives 1, 3.5 stays 3.5, and 8 is capped at 5. Both 0.4 and any negative
    // remainder give 0.
    if (x >= 0.5f && x <= 1)
        return 1;
    if (x > 1 && x <= 5)
        return x;
    if (x > 5)
        return 5;
    return 0;
}

float BangCong::ngayThamNienDauNam(int soNamThamNien)
{
    // Integer division: 12 years give 2 days, and 4 years give 0.
    return soNamThamNien > 0 ? static_cast<float>(soNamThamNien / 5) : 0.0f;
}

void BangCong::chuyenTuKyTruoc(float cuaThang, float theoTn, float chuyenNamTruoc, float conLai)
{
    ngayThamNien = theoTn;
    // tongNgayNghi holds the previous remainder only until tinhToan runs. apDungDauNam reads it as
    // the January carry-over.
    tongNgayNghi = conLai;
    ngayThuong = ngayThuongKeTiep(cuaThang);
    ngayNamTruoc = chuyenNamTruoc;
}

void BangCong::batDauNhanVienMoi(const QDate &ngayVao, int thangKy)
{
    // The used amounts are not cleared here; tinhToan recomputes them from the start balances.
    ngayThuong = ngayThuongNhanVienMoi(ngayVao, thangKy);
    ngayNghiTheoTm = 0;
    m_ngayNghiConLai = 0;
    ngayThamNien = 0;
    ngayNamTruoc = 0;
    tongNgayNghi = 0;
}

void BangCong::apDungDauNam(int soNamThamNien)
{
    // Only a January period restarts the balances. Other months keep what chuyenTuKyTruoc or
    // batDauNhanVienMoi set.
    if (thang != 1)
        return;
    // The month balance restarts at 1 whatever was carried in.
    ngayThuong = 1;
    ngayNamTruoc = ngayNamTruocDauNam(tongNgayNghi);
    ngayThamNien = ngayThamNienDauNam(soNamThamNien);
}

void BangCong::xoaSoDuNghi()
{
    ngayThuong = 0;
    ngayThamNien = 0;
    ngayNamTruoc = 0;
    daDungThuong = 0;
    daDungThamNien = 0;
    daDungNamTruoc = 0;
    ngayNghiVuot = 0;
    tongNgayNghi = 0;
    ngayNghiConLai = 0;
    m_ngayNghiConLai = 0;
    ngayNghiTheoTm = 0;
}

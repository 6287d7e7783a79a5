#pragma once

#include "nhapexcel.h"
#include "tinhluong.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace Sql {
class Statement;
}

class PhieuLuong;

// An import into the period kyId (from a period combo, -1: none chosen): with
// no period nothing is read; the result is told by thongBaoNhap.
KetQuaNhap nhapVaoKy(QWidget *parent, int kyId, const std::function<KetQuaNhap(PhieuLuong &)> &nhap);

// Asks for the workbook to import and the last row to read (the row box
// headed tieuDe, with nhan, offers 34). False when either is cancelled, the
// row is left empty, or what is typed is not one whole row number (the
// clerk is told why).
bool hoiTepNhap(QWidget *parent, const QString &tieuDe, const QString &nhan, QString *tep, int *dongCuoi);

class QPrinter;

// The pay slip: one row of PHIEU_LUONG (one employee, one pay period) in
// memory, with its own query on the default connection. It loads, inserts,
// updates and deletes slips, prepares a new slip from the period's attendance
// and computes it; a failure gives false and a debug line, the windows decide
// what to show. Every value reaches the database bound.
class PhieuLuong
{
public:
    PhieuLuong();
    ~PhieuLuong();

    // Loads the slip of the employee and period (the two keys are set first);
    // false when it fails or there is none, the other fields then unchanged.
    bool layPhieuLuong(const QString &nhanVienId, int kyId);
    // Inserts the object as a new slip under nhanVienIdPhieu / kyIdPhieu.
    bool them();
    // Writes the slip (nhanVienIdCapNhat, kyIdCapNhat), which the caller sets;
    // true also when no row matched. Names, titles, bank data, the worked
    // days, the company's insurance, the rice-voucher flag and the lunch days
    // are kept as stored.
    bool capNhat();
    // Clears every field and both key pairs.
    void datLai();
    // Deletes the slip (true also when there is none).
    bool xoaPhieuLuong(const QString &nhanVienId, int kyId);
    // The database's error of the last failed load, insert, update, delete or
    // loader read (none after one that ran).
    QSqlError loiCuoi() const { return m_loi; }

    // Resets the object and fills the inputs of a new slip of the employee
    // and period: attendance, pay figures, position, department and period,
    // the period's bonus and advances, whether pay withheld in the previous
    // period is still owed, and a note on a contract starting in the window
    // from day 26 of the period's month to day 26 of the next. False when the
    // employee has no attendance row of the period (or it cannot be read).
    bool layDuLieuTinhLuong(const QString &nhanVienId, int kyId);
    // Computes the slip's figures from its inputs and the current system
    // parameters (none read: every parameter 0). Reads no database. False,
    // the figures left as they were, when one of them would pass the 32 bits
    // its column holds (vuotGioiHan says which): such a slip is never stored
    // with another figure in its place.
    bool tinhLuong();
    // Why the last tinhLuong did not compute, in the clerk's words ("tổng
    // thu nhập của phiếu lương sẽ là ..."); empty after one that did.
    QString vuotGioiHan() const { return m_vuotGioiHan; }
    // The same words for a computation's result; empty when every figure fits.
    static QString moTaVuotGioiHan(const KetQuaLuong &k);
    // Income tax of TNCN_TINH_THUE by the brackets; changes nothing.
    int tinhThueTNCN() const;
    // The taxable base of the slip as it stands; changes nothing.
    int thuNhapTinhThue() const;

    // Rice-voucher list of the period.
    bool inDanhSachPhieuGao(int kyId);
    // Lunch-allowance payment list of the period.
    bool inThanhToanTienCom(int kyId);
    // Remaining leave of the period; phongBanId 99999 means all departments.
    bool inNgayNghi(int kyId, int phongBanId);

    // Workbook imports of the period inputs (bonuses, holiday bonuses,
    // first-instalment advances, advances). Each reads its sheet from its
    // first row to dongCuoi - 1, stopping at the sheet's last used row, and
    // inserts one row per sheet row; when the employee has a slip of the
    // period, the slip's column becomes the sum of that employee's rows of
    // the table in the period and the slip is recomputed and saved. Each row
    // is one transaction; a row that cannot be stored is skipped whole.
    KetQuaNhap nhapThuong(const QString &tep, int kyId, int dongCuoi);
    KetQuaNhap nhapThuongLe(const QString &tep, int kyId, int dongCuoi);
    KetQuaNhap nhapTamUngDot1(const QString &tep, int kyId, int dongCuoi);
    KetQuaNhap nhapTamUng(const QString &tep, int kyId, int dongCuoi);

    // Deletes the employee's bonuses of the period (the slip is kept).
    bool xoaThuong(int kyId, const QString &nhanVienId);
    // Deletes the employee's holiday bonuses of the period, then zeroes,
    // recomputes and saves the slip's THUONG_LE; false when there is no slip.
    bool xoaThuongLe(int kyId, const QString &nhanVienId);
    // Deletes every bonus (holiday bonus) of the period; no slip changes.
    bool xoaThuongTrongKy(int kyId);
    bool xoaThuongLeTrongKy(int kyId);
    // The other payroll prints (previews unless said otherwise); each loads
    // its template from "reports" beside the program and hands it the keys.
    // Pay confirmation slip of one employee and period.
    void inPhieuXacNhanLuong(const QString &nhanVienId, int kyId);
    // The same slip printed on the printer; false when printing failed.
    bool inPhieuXacNhanLuongMayIn(const QString &nhanVienId, int kyId, QPrinter *printer);
    // Bank-transfer pay list.
    void inTraLuongQuaTaiKhoan(int kyId);
    // Insurance detail list.
    bool inChiTietBaoHiemKy(int kyId);
    // Payroll check report per department.
    void inKiemChiLuong(int kyId);
    // Insurance contribution report with the employees entering and leaving
    // the insurance since period kyId - 1, the preparer and the period name.
    bool inBaoHiem(int kyId);

    // Workbook exports of a period, each filled from its template in
    // "reports" and saved as tenFile. True when the workbook was written;
    // an empty name writes nothing (a cancelled save dialog), a missing
    // template or a failed save gives false. The database is not changed.
    bool xuatChiTietLuong(int kyId, const QString &tenFile);
    bool xuatTraLuongNganHang(int kyId, const QString &tenFile);
    bool xuatBaoCaoChiLuong(const QString &tenFile, int kyId);
    bool xuatBaoHiem(int kyId, const QString &tenFile);
    bool xuatDanhSachCom(int kyId, const QString &tenFile, const QString &dienGiaiKy);
    bool xuatDanhSachPhieuGao(int kyId, const QString &tenFile, const QString &dienGiaiKy);

    // The slip's inputs, and the figures in one piece.
    DauVaoLuong dauVao() const;
    void ganKetQua(const KetQuaLuong &k);

    // The slip's key, and the row capNhat writes.
    QString nhanVienIdPhieu;
    int kyIdPhieu = 0;
    QString nhanVienIdCapNhat;
    int kyIdCapNhat = 0;

    // One field per column of PHIEU_LUONG.
    float NG_SN = 0;
    float NG_SNTTNCT = 0;
    float NG_LUONG = 0;
    int NG_LDTTNCT = 0;
    int PC_105LCB = 0;
    int PC_TLHDQT = 0;
    int PC_DOC_HAI = 0;
    int PHU_CAP_XANG = 0;
    int PC_TNHIEM = 0;
    int PC_KHAC = 0;
    int PC_CONG = 0;
    float TNB_NGAY_THUONG = 0;
    float TNB_CHU_NHAT = 0;
    float TNB_LE = 0;
    int THUONG_KK = 0;
    int THUONG_LE = 0;
    int TONG_THU_NHAP = 0;
    int CKGT_BH105LCB = 0;
    int CKGT_THUONG_LE = 0;
    int CKGT_TUD1 = 0;
    int CKGT_TAM_UNG = 0;
    int CKGT_TTK = 0;
    int CKGT_TNCN = 0;
    int DUOC_LANH = 0;
    int TNCN_TNCTCGT = 0;
    int TNCN_GTGC_SN = 0;
    int TNCN_GTGC_TNDGT = 0;
    int TNCN_TINH_THUE = 0;
    int TNCN_PHAI_DONG = 0;
    QString CHUC_VU;
    int LUONG_CO_BAN = 0;
    int LUONG_THOI_GIAN = 0;
    float SO_NGAY_QUY_DINH = 0;
    int LUONG_THUC_TE = 0;
    int SO_NGUOI_TRONG_GIA_DINH = 0;
    QString TEN_NHAN_VIEN;
    QString CHU_DE_PHIEU_LUONG;
    float TONG_SO_NGAY_CONG = 0;
    int TNCN_10_PHAN_TRAM = 0;
    int BAO_HIEM_22_PHAN_TRAM = 0;
    bool DUOC_HUONG_PHIEU_GAO = false;
    float SN_TRUC_NGAY_THUONG = 0;
    float SN_TRUC_LE = 0;
    float SN_TRUC_CHU_NHAT = 0;
    float SO_NGAY_HUONG_COM = 0;
    int SO_TIEN_BI_GIAM = 0;
    bool CHUA_TRA_SO_TIEN_BI_GIAM = false;
    int SO_TIEN_MAC = 0;
    QString SO_TAI_KHOAN_NGAN_HANG;
    QString TEN_NGAN_HANG;
    QString GHI_CHU;
    QString PHONG_BAN;

    struct MauNhap;

private:
    KetQuaNhap nhap(const MauNhap &mau, const QString &tep, int kyId, int dongCuoi);
    // The keys and every column of the slip for a select list, the FLOAT
    // ones at their exact value.
    static QString cacCotPhieu();
    struct CauLenh;
    CauLenh &cauLenh();
    // Runs one of the slip's statements and keeps its error.
    bool chay(Sql::Statement &cauLenh, const QVariantList &giaTri);

    QSqlQuery m_query;
    std::unique_ptr<CauLenh> m_cauLenh;
    QSqlError m_loi;
    QString m_vuotGioiHan;
};

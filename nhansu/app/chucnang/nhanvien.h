#pragma once
#include "nhapexcel.h"
#include <QSqlQuery>
#include <QString>

class QAbstractItemModel;

// One employee's values as read from or written to NHAN_VIEN, with the
// statements that load and update them. Every statement runs on the default
// connection; each holder has its own object.
class NhanVien
{
public:
    NhanVien();

    // Short load of the employee nhanVienId (the document dialogs).
    bool layThongTin();
    // Full load of the employee (the detail dialog); sets nhanVienId.
    bool layThongTinDayDu(const QString &id);
    // The pay figures and the name.
    bool layLuong(const QString &id);

    bool luuCMND(const QString &id);
    bool luuHoKhau(const QString &id);
    bool luuTrinhDo(const QString &id);
    bool luuThuViec(const QString &id);
    bool luuNgayHetThuViec(const QString &id);
    bool luuTaiKhoanNganHang(const QString &soTaiKhoan, const QString &tenNganHang, const QString &ghiChuNH,
                             const QString &id);
    // The full profile of nhanVienId. EMAIL is left alone: only hiring writes it.
    bool luuHoSo();
    bool luuLuong(const QString &id);

    // Undoes a resignation: deletes its rows and clears DA_NGHI together.
    bool phucHoi(const QString &id);
    // Deletes the employee; the database refuses while rows refer to it.
    bool xoa(const QString &id);
    // Changes the code; the references carry it to every referring row.
    bool doiMaSo(const QString &cu, const QString &moi);
    // Whether an employee has the id (false also when the look-up fails).
    static bool tonTai(const QString &id);

    // Staff workbooks (nhanvienexcel.cpp). The exports fill a copy of their
    // template and return whether it was saved. The imports check each cell
    // against its NHAN_VIEN column first (texts within the column's width,
    // whole numbers, dates that parse, a birth date from 1900 to today, a
    // start date at most a year ahead, a basic salary above 0): a row with a
    // bad value, without an employee id, of an employee that does not exist
    // (or, for new employees, already does) is skipped whole and named in
    // the result. Empty cells are written as NULL (new employees) or leave
    // the stored value (the updates). A named sheet the workbook lacks
    // stops the import.
    bool xuatDanhSachNhanVien(const QString &tenFile);
    bool xuatThamNien(const QString &boQua, const QString &tenFile);
    // New employees from the sheet "NV", rows 5 to 84.
    KetQuaNhap themTuExcel(const QString &duongDan);
    // Birth (column H) and start (column G) dates from the sheet "Goc",
    // rows 4 to 81, by the id in column B.
    KetQuaNhap nhapNgaySinhNgayVao(const QString &duongDan);
    // Basic salaries (column E) from the sheet the workbook opens with,
    // rows 7 to 78, by the id in column B.
    KetQuaNhap nhapLuongCoBan(const QString &duongDan);

    // Keeps a year (above 1799) or the date text as typed.
    void datNgaySinh(const QString &text);
    // True when datNgaySinh keeps what the text means: empty (no birth
    // date), a year above 1799, or a date that exists written d/M/yyyy.
    // Anything else would be saved as no date at all.
    static bool laNgaySinhHopLe(const QString &text);
    // The birth text for documents.
    QString ngaySinh() const;
    // The family list of the grid as compact JSON.
    void datGiaDinh(const QAbstractItemModel *model);

    QString nhanVienId;
    QString chucVuId;
    QString phongBanId;
    QString hoVaTen;
    QString tel;
    QString soCmnd;
    QString noiCap;
    QString ngayCap;
    QString trinhDoChuyenMon;
    QString nganhTrinhDo;
    QString nganh;
    QString loaiHinhDaoTao;
    bool khongQuaDaoTao = false;
    bool cnktkcn = false;
    bool cnnhd3t = false;
    bool sc3d12 = false;
    bool trungCap = false;
    bool caoDang = false;
    bool daiHoc = false;
    QString gioiTinh;
    QString danToc;
    QString tonGiao;
    QString hoKhau;
    QString hkDiachi;
    QString diaChiLd;
    QString ncksQh;
    QString ncksTp;
    QString nguyenQuan;
    QString email;
    QString giaDinh;
    QString kinhNghiem;
    QString ghiChu;
    QString diaChiDayDu;
    int soNguoiTrongGiaDinh = 0;
    int luongCoBan = 0;
    int luongThoiGian = 0;
    int phuCapDocHai = 0;
    int phuCapTrachNhiem = 0;
    int phuCapXang = 0;
    int thamNien = 0;
    int tuoi = 0;
    QString tenNganHang;
    QString soTaiKhoanNganHang;
    // The bank note, read by the full load so that the bank dialog keeps it.
    QString ghiChuNganHang;
    QString thuViecTu;
    QString thuViecDen;
    int sttHd = 0;
    QString chuoiNgaySinh;
    int namSinh = 0;
    QSqlQuery query;

private:
    bool chay(const char *loi);
};

#pragma once
#include "nhapexcel.h"
#include <QDate>
#include <QSqlQuery>
#include <QString>

namespace Ui {
class DialogHopDong;
}

// One labour contract: a row of HOP_DONG in memory, with the employee
// columns a new contract changes. A plain value: its members are written
// directly by whoever fills them (the contract dialog, through
// docTuForm). Its operations run on its own query on the default connection.
class HopDong
{
public:
    HopDong() = default;
    HopDong(const HopDong &) = delete;
    HopDong &operator=(const HopDong &) = delete;

    QString nhanVienId;        // NHANVIENID; also the NHAN_VIEN row a new contract updates
    QString chucVu;            // CHUC_VU: title of the employer's signatory
    bool khongXacDinh = false; // KHONG_XAC_DINH: no fixed term
    int tienLuong = 0;         // TIEN_LUONG (bound as decimal text)
    QDate tuNgay;              // TU_NGAY
    QDate denNgay;             // DEN_NGAY; null without fixed term (column left NULL)
    QString thoiGioLamViec;    // THOI_GIO_LAM_VIEC
    QString phuongTienDiLam;   // PHUONG_TIEN_DI_LAM
    int mucLuong = 0;          // MUC_LUONG, always 0
    int hoTroBaoHiem = 0;      // HO_TRO_BAO_HIEM (bound as decimal text)
    QString bhCtNop;           // BH_CT_NOP: employer's contribution as decimal text
    QString bhNldNop;          // BH_NLD_NOP: employee's contribution as decimal text
    double ngayLap = 0;        // NGAY_LAP, always 0
    QString tenNld;            // TEN_NLD
    QString quocTichNld;       // QUOC_TICH_NLD
    QString ngaySinhNld;       // NGAY_SINH_NLD: as the dialog shows it
    QString trinhDoNld;        // TRINH_DO_NLD
    QString diaChiNld;         // DIA_CHI_NLD
    QString soCmndNld;         // SO_CMND_NLD
    QString noiCapCmndNld;     // NOI_CAP_CMND_NLD
    QString ngayCapNld;        // NGAY_CAP_NLD: "yyyy-M-d"
    QString chucDanh;          // CHUC_DANH
    QString phongBan;          // PHONG_BAN
    QString noiLamViec;        // NOI_LAM_VIEC
    QString hinhThucTraLuong;  // HINH_THUC_TRA_LUONG
    float phanTramBhNsdl = 0;  // PHAN_TRAM_BH_NSDL: employer's share in percent
    float phanTramBhNld = 0;   // PHAN_TRAM_BH_NLD: employee's share in percent
    QString tenGiamDoc;        // TEN_GIAM_DOC
    QString tenCongTy;         // TEN_CONG_TY
    QString diaChiCongTy;      // DIA_CHI_CONG_TY
    QString dienThoaiCongTy;   // DIEN_THOAI_CONG_TY
    QString tienChuBaoHiem;    // TIEN_CHU_BAO_HIEM: employee's contribution in words
    QString tienChuLuong;      // TIEN_CHU_CONG: salary in words
    QString loaiHopDong;       // LOAI_HOP_DONG: the kind, then the term sentence
    int phuCapKhac = 0;        // PHU_CAP_KHAC
    int thuTu = 0;             // THU_TU_HOP_DONG: 1..3, 4 for the template "-"
    int luongCoBan = 0;        // LUONG_CO_BAN (same figure as tienLuong)
    int soThang = 0;           // SO_THANG
    int tongPhuCap = 0;        // TONG_PHU_CAP = phuCapKhac + hoTroBaoHiem
    QSqlQuery query;

    // Inserts the contract under hopDongId and, in the same transaction, marks
    // it in the employee's row: a first, second or third contract (thuTu 1..3)
    // sets its start column (HOP_DONG_1 also NGAY_KY_HD), STT_HD and makes it
    // the employee's current contract; other sequence numbers change nothing
    // there. False, with nothing stored, when either statement fails.
    bool themHopDong(const QString &hopDongId);
    // Replaces loaiHopDong with the term sentence (dates as "dd/MM/yyyy").
    void thoiHan();
    // Deletes the contract and, in the same transaction, points the
    // employee's current contract at the newest remaining one or clears it.
    // True only when both were done.
    bool xoaHopDong(const QString &hopDongId, const QString &nhanVienId);
    // Previews the stored contract with the template reports/hop_dong.lrxml.
    void inHopDong(const QString &hopDongId);
    // Imports first, second and third contracts from the sheets "2016", "HD2"
    // and "HD3" of a workbook, with the employees' trial dates and pay. Each
    // row is stored whole or not at all: a row whose key, text, date or
    // salary does not fit its column (a salary must be a whole number of
    // dong, not negative), of an employee that does not exist, or whose
    // insert fails is skipped and named in the result; empty rows are passed
    // over; empty salary and date cells leave the employee's value. A missing
    // sheet is named in the result; without any of the three nothing is read.
    KetQuaNhap nhapExcel(const QString &duongDan);
    // Reads the sheet "Sheet1" of "c:file.xlsx" through the Excel ODBC driver
    // into the debug output (docExcelQuaOdbc); nothing of the desk calls it.
    void moKetNoiExcel();

    // Fills every member from the contract dialog's form, as the save reads
    // it (before the term sentence and the insert). False, with nothing
    // filled, when the clerk was told a typed amount is refused.
    bool docTuForm(const Ui::DialogHopDong &ui);
    // Puts the kinds of term and the numbering templates, each with its item
    // data, into the form's two empty combo boxes.
    static void themMucChon(Ui::DialogHopDong &ui);
};

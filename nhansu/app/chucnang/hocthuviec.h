#pragma once
#include <QSqlQuery>
#include <QString>

// An apprenticeship or probation agreement (a row of HOC_THU_VIEC; LA_THU_VIEC
// tells the kind) with the matching period in the employee's row. Texts are
// null until set and a text never set is stored as NULL; numbers start at 0.
class HocThuViec
{
public:
    QString hocThuViecId;      // HOCTHUVIECID: the agreement number as typed
    QString nhanVienId;        // NHANVIENID: set by the saves
    int tienLuong = 0;         // TIEN_LUONG: the pay
    QString ghiChu;            // GHI_CHU
    QString chucVu;            // CHUC_VU: the signatory's position
    QString hocViecTuNgay;     // HOC_VIEC_TU_NGAY: "yyyy-M-d"
    QString hocViecDenNgay;    // HOC_VIEC_DEN_NGAY: "yyyy-M-d"
    int mucLuong = 0;          // MUC_LUONG
    QString tienChuCong;       // TIEN_CHU_CONG: the pay in words
    QString ngayLap;           // NGAY_LAP
    QString thuViecTu;         // probation from, "yyyy-M-d" (THU_VIEC_TU of both rows)
    QString thuViecDen;        // probation to, "yyyy-M-d"
    QString nvHocViecTu;       // NHAN_VIEN.HOC_VIEC_TU, "yyyy-M-d"
    QString nvHocViecDen;      // NHAN_VIEN.HOC_VIEC_DEN, "yyyy-M-d"
    QString tenNld;            // TEN_NLD
    QString quocTichNld;       // QUOC_TICH_NLD
    QString ngaySinhNld;       // NGAY_SINH_NLD: a date or a year as shown
    QString trinhDoNld;        // TRINH_DO_NLD
    int nganhNld = 0;          // NGANH_NLD: never set, always 0
    QString diaChiNld;         // DIA_CHI_NLD
    QString soCmndNld;         // SO_CMND_NLD
    QString noiCapCmndNld;     // NOI_CAP_CMND_NLD
    QString ngayCapCmndNld;    // NGAY_CAP_CMND_NLD: "yyyy-M-d"
    QString thoiGianLamViec;   // THOI_GIAN_LAM_VIEC
    QString thoiGianThuViec;   // THOI_GIAN_THU_VIEC: the duration as typed
    QString chucDanh;          // CHUC_DANH
    QString noiLamViec;        // NOI_LAM_VIEC
    QString tenGiamDoc;        // TEN_GIAM_DOC
    QString tenCongTy;         // TEN_CONG_TY
    QString diaChiCongTy;      // DIA_CHI_CONG_TY
    QString dienThoaiCongTy;   // DIEN_THOAI_CONG_TY
    QString phuongTienDiLam;   // PHUONG_TIEN_DI_LAM
    float phanTramCuaLuongCb = 0; // PHAN_TRAM_CUA_LUONG_CB
    int quyDinhLuongCbHt = 0;  // QUY_DINH_LUONG_CB_HT: the base pay
    QSqlQuery query;

    // Stores the agreement as an apprenticeship and, once stored, writes the
    // apprenticeship period into the employee's row. The result is the
    // insert's (an existing number: false, employee row untouched).
    bool themHocViec(const QString &nhanVienId);
    // The same for a probation agreement, in one transaction (both rows or
    // neither): the agreement row keeps the period as "dd/MM/yyyy" texts, the
    // employee's row as dates.
    bool themThuViec(const QString &nhanVienId);
    // Deletes one agreement; the employee's periods stay.
    bool xoa(const QString &hocThuViecId);
    // Previews the agreement with reports/thu_hoc_viec.lrxml ("hocthuviecid").
    void inHocViec(const QString &hocThuViecId);
    // Previews the agreement with reports/thu_viec.lrxml ("thuviecid").
    void inThuViec(const QString &thuViecId);

private:
    // The insert of both kinds; the agreement's own probation texts given.
    bool chenThoaThuan(bool laThuViec, const QVariant &thuViecTu, const QVariant &thuViecDen);
    // The employee's period update, run after the insert.
    bool capNhatNhanVien(const QString &cot1, const QString &cot2, const QString &tu, const QString &den);
};

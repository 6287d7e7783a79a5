#pragma once
#include <QSqlQuery>

class QAbstractItemModel;
#include <QString>

// An applicant file of the recruitment desk: one row of HO_SO in memory and
// the query its operations run on. Texts start null and a text never filled
// is stored as NULL. Copies carry every member, the query included.
class HoSo
{
public:
    int chucVuId = 0;         // CHUCVUID: the position applied for
    int kyTuyenNvId = 0;      // KYTUYENNVID: the recruitment period
    QString hoSoId;           // HOSOID: "HS" and five digits
    QString hoVaTen;          // HO_VA_TEN
    QString tel;              // TEL
    QString ngaySinh;         // NGAY_SINH: "yyyy-MM-dd", null when only the year is known
    QString namSinh;          // NAM_SINH: the year, null when the full date is known
    QString soCmnd;           // SO_CMND
    QString noiDktc;          // NOIDKTC
    QString noiCap;           // NOI_CAP
    QString ngayCap;          // NGAY_CAP: "yyyy-MM-dd"
    QString trinhDoChuyenMon; // TRINH_DO_CHUYEN_MON
    QString nganh;            // NGANH
    QString loaiHinhDaoTao;   // LOAI_HINH_DAO_TAO
    QString gioiTinh;         // GIOI_TINH: "Nam" or "Nữ"
    QString danToc;           // DAN_TOC
    QString tonGiao;          // TON_GIAO
    QString hoKhau;           // household registration: stored nowhere
    QString hkDiachi;         // household registration address: stored nowhere
    QString diaChiLd;         // DIA_CHI_LD
    QString ncksXp;           // NCKS_XP: ward key
    QString ncksQh;           // NCKS_QH: district key
    QString ncksTp;           // NCKS_TP: province key
    QString nguyenQuan;       // NGUYEN_QUAN
    QString giaDinh;          // family as compact JSON (datGiaDinh): stored nowhere
    QString kinhNghiem;       // KINH_NGHIEM
    QString ghiChu;           // GHI_CHU
    QSqlQuery query;

    // Inserts the given file (EMAIL stays NULL; a text never set is NULL).
    bool themHoSo(HoSo hoSo);
    // Loads name, phone, birth, gender, address and identity card of a file.
    void layHoSo(const QString &hoSoId);
    // Whether a file with exactly this full name exists.
    bool timTheoTen(const QString &ten);
    // Deletes one file (true also when there was none).
    bool xoaHoSo(const QString &hoSoId);
    // The family rows of the model (relationship, birth, name, occupation) as
    // compact JSON into giaDinh.
    void datGiaDinh(QAbstractItemModel *model);
    // Hires the applicant, in one transaction: a new NHAN_VIEN row under the
    // next employee id from the file with the position, department and start
    // date ("yyyy-M-d"), then the file marked hired. Refused for a missing
    // or already hired file. The note and the approver are not stored.
    bool tuyenNhanVien(const QString &hoSoId, const QString &chucVuId, const QString &phongBanId,
                       const QString &ngayVao, const QString &ghiChu, const QString &nguoiPheDuyet);
};

#pragma once
#include <QSqlQuery>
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
};

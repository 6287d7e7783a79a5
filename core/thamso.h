#pragma once

#include <QString>

// The firm's business settings: the single row of THAM_SO, read at every
// login and never written back. Numbers start at 0, texts empty.
class ThamSo
{
public:
    // Reads the first row of THAM_SO into the column fields (khoHienTai is
    // left as it is). False when the statement fails or the table is empty.
    bool loadThamSo();

    float PHAN_TRAM_BH = 0;
    float PHAN_TRAM_BH_CONG_TY = 0;
    int TIEN_TRUC_CHU_NHAT = 0;
    int TIEN_TRUC_LE = 0;
    int TIEN_TRUC_NGAY_THUONG = 0;
    int HE_SO_GIAM_TRU_GC = 0;
    int PHAN_TRAM_TNCN_PHAI_DONG = 0;
    int SO_TIEN_BAT_DAU_DONG_TNCN = 0;
    int MOC0 = 0;
    float MOC0HS = 0;
    int MOC0ST = 0;
    int MOC1 = 0;
    float MOC1HS = 0;
    int MOC1ST = 0;
    int MOC2 = 0;
    float MOC2HS = 0;
    int MOC2ST = 0;
    int MOC3 = 0;
    float MOC3HS = 0;
    int MOC3ST = 0;
    int MOC4 = 0;
    float MOC4HS = 0;
    int MOC4ST = 0;
    int MOC5 = 0;
    float MOC5HS = 0;
    int MOC5ST = 0;
    int MOC6 = 0;
    float MOC6HS = 0;
    int MOC6ST = 0;
    float TONG_BH_CTY = 0;
    float TONG_BH_LD = 0;
    float VAT = 0;
    QString BG_NOI_DUNG_THANH_TOAN_TM;
    QString BG_NOI_DUNG_THANH_TOAN_NH;
    QString KDND_THANH_TOAN_TM;
    QString CONTRACT_LAW_HEADER;
    QString CONTRACT_NOTE;
    QString CONTRACT_RULES;
    QString KDND_THANH_TOAN_NH;
    QString CTY_SO_TK;
    QString CTY_TEN_CUA_NH;
    QString CTY_DIA_CHI;
    QString CTY_MST;
    QString CTY_NAME;
    QString CTY_TEL;
    int DV_DON_GIA_CONG_KTV_DS = 0;
    int DV_DON_GIA_CONG_KTV_TQ = 0;
    qint64 DV_MIN_DT_CHO_PHEP_CHI_HH = 0;
    qint64 DV_MIN_CHI_HH = 0;
    int DV_DON_GIA_CONG_TINH_KHACH = 0;
    int DV_DON_GIA_QZT = 0;
    float DV_TYLE_HH_TREN_CLD = 0;
    float DV_TYLE_HH_TREN_VT = 0;
    float DV_THUE_TNCN = 0;
    float DV_THUE_TNCN_CO_MST = 0;
    float DV_MUC_GIAM_TOI_DA = 0;
    QString DV_GHI_CHU_BAO_GIA;
    QString DV_GHI_CHU_QUYET_TOAN;
    int DV_MUC_HH_TINH_TNCN = 0;
    float DV_TI_LE_TINH_HH_TRUOC_THUE = 0;
    QString KD_PTTT_NGAN_HANG;
    QString KD_PTTT_TIEN_MAT;
    QString FAX;

    // Not a column: key (KHOID) of the current warehouse of the service desk.
    QString khoHienTai;
};

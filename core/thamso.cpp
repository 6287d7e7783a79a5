/*
 * Fills a ThamSo from the first row of THAM_SO. loadThamSo runs one query and then reads each
 * field by column name through small lambdas. Because of this, the fields need not follow the
 * table's column order, and a missing column leaves a zero or empty value rather than failing the
 * load. On failure it returns before any field is assigned. On success every field it names is
 * overwritten.
 */
#include "thamso.h"

#include "dataaccess.h"

#include <QDebug>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

bool ThamSo::loadThamSo()
{
    QSqlQuery q;
    // With no ORDER BY, if the table holds several rows, the server decides which one comes back.
    if (!Sql::exec(q, QStringLiteral("select * from THAM_SO limit 1"))) {
        qDebug() << "Khong the lay duoc du lieu";
        return false;
    }
    if (!q.next()) {
        qDebug() << "Khong nhan duoc ket qua";
        return false;
    }
    // A column the row lacks reads as 0 or empty text.
    const QSqlRecord rec = q.record();
    // indexOf gives -1 for a name the record lacks; the invalid QVariant then converts to 0 or to
    // an empty string.
    auto v = [&](const char *name) {
        const int i = rec.indexOf(QLatin1String(name));
        return i < 0 ? QVariant() : q.value(i);
    };
    // f goes through toFloat, so a value keeps only float precision. For example, 16777217 reads
    // as 16777216.
    auto f = [&](const char *name) { return v(name).toFloat(); };
    auto i = [&](const char *name) { return v(name).toInt(); };
    auto s = [&](const char *name) { return v(name).toString(); };

    PHAN_TRAM_BH = f("PHAN_TRAM_BH");
    PHAN_TRAM_BH_CONG_TY = f("PHAN_TRAM_BH_CONG_TY");
    TIEN_TRUC_CHU_NHAT = i("TIEN_TRUC_CHU_NHAT");
    TIEN_TRUC_LE = i("TIEN_TRUC_LE");
    TIEN_TRUC_NGAY_THUONG = i("TIEN_TRUC_NGAY_THUONG");
    // These two are read through a float and truncated toward zero.
    HE_SO_GIAM_TRU_GC = int(f("HE_SO_GIAM_TRU_GC"));
    PHAN_TRAM_TNCN_PHAI_DONG = int(f("PHAN_TRAM_TNCN_PHAI_DONG"));
    SO_TIEN_BAT_DAU_DONG_TNCN = i("SO_TIEN_BAT_DAU_DONG_TNCN");
    MOC0 = i("MOC0");
    MOC0HS = f("MOC0HS");
    MOC0ST = i("MOC0ST");
    MOC1 = i("MOC1");
    MOC1HS = f("MOC1HS");
    MOC1ST = i("MOC1ST");
    MOC2 = i("MOC2");
    MOC2HS = f("MOC2HS");
    MOC2ST = i("MOC2ST");
    MOC3 = i("MOC3");
    MOC3HS = f("MOC3HS");
    MOC3ST = i("MOC3ST");
    MOC4 = i("MOC4");
    MOC4HS = f("MOC4HS");
    MOC4ST = i("MOC4ST");
    MOC5 = i("MOC5");
    MOC5HS = f("MOC5HS");
    MOC5ST = i("MOC5ST");
    MOC6 = i("MOC6");
    MOC6HS = f("MOC6HS");
    MOC6ST = i("MOC6ST");
    TONG_BH_CTY = f("TONG_BH_CTY");
    TONG_BH_LD = f("TONG_BH_LD");
    VAT = f("VAT");
    BG_NOI_DUNG_THANH_TOAN_TM = s("BG_NOI_DUNG_THANH_TOAN_TM");
    BG_NOI_DUNG_THANH_TOAN_NH = s("BG_NOI_DUNG_THANH_TOAN_NH");
    KDND_THANH_TOAN_TM = s("KDND_THANH_TOAN_TM");
    CONTRACT_LAW_HEADER = s("CONTRACT_LAW_HEADER");
    CONTRACT_NOTE = s("CONTRACT_NOTE");
    CONTRACT_RULES = s("CONTRACT_RULES");
    KDND_THANH_TOAN_NH = s("KDND_THANH_TOAN_NH");
    CTY_SO_TK = s("CTY_SO_TK");
    CTY_TEN_CUA_NH = s("CTY_TEN_CUA_NH");
    CTY_DIA_CHI = s("CTY_DIA_CHI");
    CTY_MST = s("CTY_MST");
    CTY_NAME = s("CTY_NAME");
    CTY_TEL = s("CTY_TEL");
    DV_DON_GIA_CONG_KTV_DS = i("DV_DON_GIA_CONG_KTV_DS");
    DV_DON_GIA_CONG_KTV_TQ = i("DV_DON_GIA_CONG_KTV_TQ");
    // Thresholds are 64-bit amounts and the highest discount a fractional
    // percentage: read them at their full width.
    DV_MIN_DT_CHO_PHEP_CHI_HH = v("DV_MIN_DT_CHO_PHEP_CHI_HH").toLongLong();
    DV_MIN_CHI_HH = v("DV_MIN_CHI_HH").toLongLong();
    DV_DON_GIA_CONG_TINH_KHACH = i("DV_DON_GIA_CONG_TINH_KHACH");
    DV_DON_GIA_QZT = i("DV_DON_GIA_QZT");
    DV_TYLE_HH_TREN_CLD = f("DV_TYLE_HH_TREN_CLD");
    DV_TYLE_HH_TREN_VT = f("DV_TYLE_HH_TREN_VT");
    DV_THUE_TNCN = f("DV_THUE_TNCN");
    DV_THUE_TNCN_CO_MST = f("DV_THUE_TNCN_CO_MST");
    DV_MUC_GIAM_TOI_DA = f("DV_MUC_GIAM_TOI_DA");
    DV_GHI_CHU_BAO_GIA = s("DV_GHI_CHU_BAO_GIA");
    DV_GHI_CHU_QUYET_TOAN = s("DV_GHI_CHU_QUYET_TOAN");
    DV_MUC_HH_TINH_TNCN = i("DV_MUC_HH_TINH_TNCN");
    DV_TI_LE_TINH_HH_TRUOC_THUE = f("DV_TI_LE_TINH_HH_TRUOC_THUE");
    KD_PTTT_NGAN_HANG = s("KD_PTTT_NGAN_HANG");
    KD_PTTT_TIEN_MAT = s("KD_PTTT_TIEN_MAT");
    FAX = s("FAX");
    // Missing columns do not make this false; only a failed statement or an empty table does.
    return true;
}

/*
 * Prepares the database state that every quotation test starts from. A test opens the database
 * with moCsdl and logs in through dangNhap. Before each case it wipes the quotation, catalogue and
 * parameter tables with xoaDuLieu and refills them with taoDanhMuc; both return a string that the
 * tests compare with an empty one. taoDong then adds stored vehicle lines, each with one quoted
 * component row, to whichever quotation it is given.
 */
#pragma once
// Shared set-up of the quotation tests: the database opened for the record
// layer, a logged-in user with or without "adkd", the system parameters, and
// a small catalogue with one customer's quotation.

#include "recordfixture.h"

#include <QSqlQuery>
#include <QVariant>

namespace BaoGiaTest {

using TestFixture::giaTri;
using TestFixture::moCsdl;

// Logs in with or without "adkd" and sets the system parameters.
inline void dangNhap(const QString &user, bool quanTri)
{
    TestFixture::dangNhap(user, quanTri);
    // Replaces the parameters with a fresh object whose VAT and company fields match the THAM_SO
    // row that taoDanhMuc inserts, so the in-memory parameters and the table agree.
    thamSo = std::make_unique<ThamSo>();
    thamSo->VAT = 10;
    thamSo->CTY_NAME = QStringLiteral("Công ty Ô tô Torvo");
    thamSo->CTY_DIA_CHI = QStringLiteral("12 Quốc lộ 1A, Hà Nội");
}

// Empties every table the tests write or read, THAM_SO included, so the single THAM_SO row of
// taoDanhMuc never piles up across cases and whole-table row counts start from zero.
inline QString xoaDuLieu()
{
    return TestDb::clear({QStringLiteral("BANG_BAO_GIA"), QStringLiteral("BANG_BAO_GIA_CHI_TIET"),
                          QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"),
                          QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"),
                          QStringLiteral("BANG_BAO_GIA_CHI_TIET_THANH_TOAN"), QStringLiteral("MAU_DONG_THUNG"),
                          QStringLiteral("MAU_DONG_THUNG_CHI_TIET"), QStringLiteral("CHI_TIET_THUNG"),
                          QStringLiteral("QUY_CACH"), QStringLiteral("MODEL_XE"), QStringLiteral("LOAI_XE"),
                          QStringLiteral("LOAI_THUNG"), QStringLiteral("MAU_SON"), QStringLiteral("KHACH_HANG"),
                          QStringLiteral("province"), QStringLiteral("NHAN_VIEN_TIEP_XUC"), QStringLiteral("DVT"),
                          QStringLiteral("PHU_KIEN_OPTION"), QStringLiteral("PHU_KIEN_OPTION_KHUYEN_MAI"),
                          QStringLiteral("THAM_SO")});
}

// Catalogue rows, customer KH1 and quotation BG1 without lines.
inline QString taoDanhMuc()
{
    // FVR34 has two body templates, TK01 at 200000000 and TL01 at 90000000, while FRR90 has none
    // in this catalogue. The quotation belongs to user 'an', the one the tests log in as, and its
    // end date 2027-01-01 is what the printed form shows as 01/01/2027.
    return TestDb::exec({
        QStringLiteral("INSERT INTO LOAI_XE (LOAIXEID, TEN) VALUES (1, 'Xe tải nặng')"),
        QStringLiteral("INSERT INTO MAU_SON (MAUSONID, TEN) VALUES (1, 'Trắng')"),
        QStringLiteral("INSERT INTO LOAI_THUNG (LOAITHUNGID, TEN) VALUES (1, 'Thùng kín'), (2, 'Thùng lửng')"),
        QStringLiteral("INSERT INTO MODEL_XE (MODELXEID, LOAIXEID, GIA_BAN, MO_TA) VALUES "
                       "('FVR34', 1, 1234567890, 'Isuzu FVR34 9 tấn'), ('FRR90', 1, 800000000, 'Isuzu FRR90 6 tấn')"),
        QStringLiteral("INSERT INTO MAU_DONG_THUNG (DONGTHUNGID, MO_TA, LOAITHUNGID, MODELXEID, GIA_BAN, "
                       "TAI_TRONG_HH_DU_KIEN, TONG_TRONG_TAI) VALUES ('TK01', 'Thùng kín inox', 1, 'FVR34', "
                       "200000000, 8500, 15000), ('TL01', 'Thùng lửng', 2, 'FVR34', 90000000, 9000, 15000)"),
        QStringLiteral("INSERT INTO CHI_TIET_THUNG (CHITIETTHUNGID, TEN) VALUES ('CT0001', 'Sàn thùng'), "
                       "('CT0002', 'Vách thùng')"),
        QStringLiteral("INSERT INTO QUY_CACH (QUYCACHID, TEN) VALUES ('QC01', 'Inox 304 dày 3 ly'), "
                       "('QC02', 'Thép mạ kẽm')"),
        QStringLiteral("INSERT INTO province (provinceid, name, type) VALUES ('01', 'Hà Nội', 'Thành phố')"),
        QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN, PROVINCEID, DIA_CHI, MST) VALUES "
                       "('KH1', 'Công ty Vận tải Minh Anh', '01', '5 Giải Phóng', '0101234567')"),
        QStringLiteral("INSERT INTO THAM_SO (VAT, CTY_NAME, CTY_DIA_CHI, CTY_MST, CTY_TEL) VALUES "
                       "(10, 'Công ty Ô tô Torvo', '12 Quốc lộ 1A, Hà Nội', '0109999999', '024 3999 9999')"),
        QStringLiteral("INSERT INTO BANG_BAO_GIA (BAOGIAID, KHID, USERNAME, TEN_NGUOI_BAO_GIA, NGAY_BAO_GIA, "
                       "NGAY_CO_HIEU_LUC_DEN, TEN_NGUOI_LIEN_HE, NOI_DUNG_THANH_TOAN_TM) VALUES ('BG26120001', "
                       "'KH1', 'an', 'Nguyễn Văn An', '2026-12-01', '2027-01-01', 'Chị Minh', "
                       "'Đặt cọc 20% khi ký hợp đồng')"),
    });
}

// A stored line of the quotation with one component row; returns its id.
inline int taoDong(const QString &baoGia, const QString &model, const QString &mau, int soLuong,
                   const QString &taiTrong = QStringLiteral("8500"))
{
    // Colour, body type and vehicle type are always 1 and the prices are fixed, whatever model or
    // template is passed. DON_GIA 1578024679 equals (1234567890 + 200000000) × 1.1, which is the
    // FVR34 price plus the TK01 body with 10% VAT.
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("INSERT INTO BANG_BAO_GIA_CHI_TIET (MODELXEID, BAOGIAID, MAUSONID, LOAITHUNGID, "
                             "LOAIXEID, DONGTHUNGID, NAM_SAN_XUAT_XE, TONG_TRONG_TAI, SO_LUONG, DON_GIA, VAT, "
                             "THANH_TIEN, TRONG_TAI_HH_DU_KIEN, GIA_BAN) VALUES (?, ?, 1, 1, 1, ?, 2026, 15000, ?, "
                             "1578024679, 10, ?, ?, 1234567890)"));
    q.addBindValue(model);
    q.addBindValue(baoGia);
    q.addBindValue(mau);
    q.addBindValue(soLuong);
    // THANH_TIEN is DON_GIA times the quantity, widened to 64 bits before multiplying: for 2
    // vehicles it is 3156049358, beyond the int range.
    q.addBindValue(qlonglong(1578024679) * soLuong);
    // The payload is bound as text, so a value such as "12,5" reaches the column unchanged.
    q.addBindValue(taiTrong);
    // -1 marks failure; callers check for a positive id.
    if (!q.exec())
        return -1;
    const int id = q.lastInsertId().toInt();
    QSqlQuery c(QSqlDatabase::database());
    // The component row is keyed by quotation, model and template, not by the line id. It starts
    // unchanged (IS_THAYDOI 0), with QC01 as both its spec and its standard spec.
    c.prepare(QStringLiteral("INSERT INTO MAU_DONG_THUNG_BAO_GIA_CHI_TIET (CHITIETTHUNGID, QUYCACHID, BAOGIAID, "
                             "MODELXEID, DONGTHUNGID, TEN, TEN_QUY_CACH, IS_THAYDOI, QUYCACHID_CHUAN) VALUES "
                             "('CT0001', 'QC01', ?, ?, ?, 'Sàn thùng', 'Inox 304 dày 3 ly', 0, 'QC01')"));
    c.addBindValue(baoGia);
    c.addBindValue(model);
    c.addBindValue(mau);
    // When only the component insert fails, the line row stays stored and -1 is still returned.
    return c.exec() ? id : -1;
}

} // namespace BaoGiaTest

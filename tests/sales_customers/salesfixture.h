/*
 * Seeds the test database with catalogue rows and one customer, KH1, that has two needs. Each
 * loader sends its INSERT statements in one TestDb::exec call and returns that call's text, which
 * the callers compare with an empty string. Run napDanhMuc before napKhachHang: the customer row
 * and its need rows use province, district, catalogue, body-type and model keys that only the
 * first loader inserts.
 */
#pragma once
// A small customer-side data set shared by the sales-desk tests.

#include "testdb.h"

#include <QString>
#include <QStringList>

namespace SalesFixture {

// Province '92' gets two districts, 916 and 917, and Hà Nội gets one. Body-type keys 2 and 3 share
// one name. The dialog tests count these districts and tell the two body types apart by key or
// index.
inline QString napDanhMuc()
{
    return TestDb::exec({
        QStringLiteral("INSERT INTO province (provinceid, name, type) VALUES ('01','Hà Nội','Thành phố'),"
                       "('92','Cần Thơ','Thành phố'),('31','Hải Phòng','Thành phố')"),
        QStringLiteral("INSERT INTO district (districtid, name, type, location, provinceid) VALUES "
                       "('001','Ba Đình','Quận','','01'),('916','Ninh Kiều','Quận','','92'),"
                       "('917','Bình Thủy','Quận','','92')"),
        QStringLiteral("INSERT INTO NGUON (NGUONID, TEN) VALUES (1,'Showroom'),(2,'Giới thiệu')"),
        QStringLiteral("INSERT INTO LINH_VUC (LINHVUCID, TEN) VALUES (1,'Vận tải'),(2,'Xây dựng')"),
        QStringLiteral("INSERT INTO NGANH_NGHE (NGANHID, TEN) VALUES (1,'Logistics'),(2,'Thực phẩm')"),
        QStringLiteral("INSERT INTO MUC_DICH_SU_DUNG (MUCDICHSUDUNGID, TEN) VALUES (1,'Nội thành'),(2,'Liên tỉnh')"),
        // Two body types share one name on purpose.
        QStringLiteral("INSERT INTO LOAI_THUNG (LOAITHUNGID, TEN) VALUES (1,'Thùng lửng'),(2,'Thùng kín'),"
                       "(3,'Thùng kín')"),
        QStringLiteral("INSERT INTO MODEL_XE (MODELXEID, LOAIXEID, GIA_BAN) VALUES ('FC9',1,100),('FG8',1,200)"),
    });
}

// Customer KH1 of user nv1 in Ninh Kiều, Cần Thơ, with two needs.
inline QString napKhachHang()
{
    // KH1 uses NGUONID 2, province 92 and district 916. Its need rows are (1, FC9) and (3, FG8).
    // IS_DA_DUYET starts at 0, so the approval test can watch it change.
    return TestDb::exec({
        QStringLiteral("INSERT INTO KHACH_HANG (KHID, NGUONID, PROVINCEID, DISTRICTID, USERNAME, MUCDICHSUDUNGID, "
                       "NGANHID, LINHVUCID, NGAY_TIEP_XUC_GAN_NHAT, TEN, TEN_NV_TIEP_XUC, TEN_NGUOI_LIEN_HE, "
                       "DIEN_THOAI, DIEN_THOAI_NLH, FAX, MAIL, MST, MAIL_NLD, DIA_CHI, IS_DA_DUYET) VALUES "
                       "('KH1', 2, '92', '916', 'nv1', 2, 1, 2, '2017-06-05', 'Công ty A', 'Nhân viên Một', "
                       "'Ông Ba', '0292111', '0912000111', '0292112', 'a@a.vn', '1800', 'ba@a.vn', "
                       "'12 Đường 30/4', 0)"),
        QStringLiteral("INSERT INTO NHU_CAU_KHACH_HANG (LOAITHUNGID, KHID, MODELXEID) VALUES (1,'KH1','FC9'),"
                       "(3,'KH1','FG8')"),
    });
}

} // namespace SalesFixture

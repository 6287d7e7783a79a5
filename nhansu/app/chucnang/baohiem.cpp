/*
 * Reads and writes an employee's social-insurance book and health-card registration in NHAN_VIEN,
 * and inserts and deletes card rows in THE_BAO_HIEM, all through the one member QSqlQuery. Each
 * method clears and prepares that query again before binding, so no call inherits another's
 * statement or values. layThongTin fills the text members and capNhat writes them back by nvid,
 * which layThongTin leaves untouched and themTheBaoHiem sets. On failure a method writes the
 * server's error text to the debug log and returns false; xoa signals only a delete that ran.
 */
#include "baohiem.h"
#include "dataaccess.h"

#include <QDate>
#include <QDebug>
#include <QSqlError>
#include <QVariant>

namespace {

// Date columns come back as dates; the dialogs read them as "yyyy-M-d".
QString vanBanCua(const QVariant &v)
{
    // A NULL column gives a null QString here, which capNhat's text lambda later turns into an
    // empty text for the text columns.
    if (v.isNull())
        return QString();
    // Month and day come out without leading zeros, matching the "yyyy-M-d" form the dialogs
    // parse.
    if (v.type() == QVariant::Date)
        return v.toDate().toString(QStringLiteral("yyyy-M-d"));
    return v.toString();
}

} // namespace

BaoHiem::BaoHiem(QObject *parent) : QObject(parent)
{
    // Results here are only read front to back, so the query need not keep rows it has passed.
    query.setForwardOnly(true);
}

BaoHiem::~BaoHiem() = default;

bool BaoHiem::layThongTin(const QString &id)
{
    query.clear();
    // clear() gives the query a fresh result, so forward-only mode has to be set again after it;
    // the write-only methods do not bother.
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select SO_BAO_HIEM,SO_BHXH,NGAY_CAP_SO_BHXH,NGAY_TRA_SO_BHXH,NOI_DANG_KY_BH,"
                                 "NGAY_DANG_KY_BH from NHAN_VIEN where NHANVIENID = :nvid"));
    query.bindValue(QStringLiteral(":nvid"), id);
    if (!Sql::exec(query)) {
        qDebug() << "Khong the ket noi den server " << query.lastError().text();
        return false;
    }
    // No row means no employee has this id; every member keeps the value it had before the call.
    if (!query.next()) {
        qDebug() << "Khong the truy van den nhan vien theo yeu cau " << query.lastError().text();
        return false;
    }
    // Indexes follow the select list: 0 card number, 1 book number, 2 book issue date, 3 book
    // return date, 4 place of registration, 5 NGAY_DANG_KY_BH, which lands in ngayBatDauDongBHYT.
    soBaoHiem = vanBanCua(query.value(0));
    ngayBatDauDongBHYT = vanBanCua(query.value(5));
    ngayCapSoBHXH = vanBanCua(query.value(2));
    soBHXH = vanBanCua(query.value(1));
    ngayTraSoBHXH = vanBanCua(query.value(3));
    noiDangKy = vanBanCua(query.value(4));
    return true;
}

bool BaoHiem::capNhat()
{
    query.clear();
    // NGAY_TRA_SO_BHXH is not written here; only traSoBHXH sets the return date.
    query.prepare(QStringLiteral("update NHAN_VIEN set SO_BHXH =:soBHXH, SO_BAO_HIEM=:soBaoHiem, "
                                 "NOI_DANG_KY_BH=:noiDangKy, NGAY_DANG_KY_BH=:ngayBatDauDongBHYT,"
                                 "NGAY_CAP_SO_BHXH=:ngayCapSoBHXH where NHANVIENID =:nvid"));
    // Empty texts are stored as empty texts, not as NULL.
    auto text = [](const QString &s) { return s.isNull() ? QString(QLatin1String("")) : s; };
    query.bindValue(QStringLiteral(":soBaoHiem"), text(soBaoHiem));
    query.bindValue(QStringLiteral(":noiDangKy"), text(noiDangKy));
    // The two dates go in as the text they hold, without the null-to-empty mapping the text
    // columns get.
    query.bindValue(QStringLiteral(":ngayCapSoBHXH"), ngayCapSoBHXH);
    query.bindValue(QStringLiteral(":soBHXH"), text(soBHXH));
    query.bindValue(QStringLiteral(":ngayBatDauDongBHYT"), ngayBatDauDongBHYT);
    query.bindValue(QStringLiteral(":nvid"), nvid);
    if (!Sql::exec(query)) {
        qDebug() << query.lastError().text();
        return false;
    }
    return true;
}

bool BaoHiem::traSoBHXH(const QString &ngayTra, const QString &lyDo, const QString &id)
{
    query.clear();
    query.prepare(QStringLiteral("update NHAN_VIEN set NGAY_TRA_SO_BHXH = :ngayTra, LY_DO_TRA_SO_BHXH=:ghiChu "
                                 "where NHAN_VIEN.NHANVIENID = :nvid"));
    query.bindValue(QStringLiteral(":ngayTra"), ngayTra);
    // A null reason is stored as an empty text, the same rule capNhat applies to its text columns.
    query.bindValue(QStringLiteral(":ghiChu"), lyDo.isNull() ? QString(QLatin1String("")) : lyDo);
    query.bindValue(QStringLiteral(":nvid"), id);
    if (!Sql::exec(query)) {
        qDebug() << "Khong the tra so. " << query.lastError().text();
        return false;
    }
    return true;
}

bool BaoHiem::capSoBHXH(const QString &soBHXH, const QString &ngayCap, const QString &id)
{
    query.clear();
    query.prepare(QStringLiteral("update NHAN_VIEN set SO_BHXH = :soBHXH, NGAY_CAP_SO_BHXH = :ngayCap "
                                 "where NHAN_VIEN.NHANVIENID = :nvid"));
    // All three values are bound exactly as passed, with no check or mapping.
    query.bindValue(QStringLiteral(":soBHXH"), soBHXH);
    query.bindValue(QStringLiteral(":ngayCap"), ngayCap);
    query.bindValue(QStringLiteral(":nvid"), id);
    if (!Sql::exec(query)) {
        qDebug() << "Khong the them so bhxh. " << query.lastError().text();
        return false;
    }
    return true;
}

bool BaoHiem::themTheBaoHiem(const QString &soThe, const QString &id)
{
    // Setting soBaoHiem and nvid makes a later capNhat target this employee and this card.
    soBaoHiem = soThe;
    nvid = id;
    query.clear();
    query.prepare(QStringLiteral("INSERT INTO THE_BAO_HIEM (SO_BAO_HIEM, NHANVIENID, NOI_DANG_KY, NGAY_BAT_DAU, "
                                 "NGAY_KET_THUC, GHI_CHU, NGAY_DANG_KY) VALUES (:soBaoHiem, :nvid, :noiDangKy, "
                                 ":ngayBatDau, :ngayKetThuc, :ghiChu, :ngayDangKy)"));
    query.bindValue(QStringLiteral(":soBaoHiem"), soThe);
    query.bindValue(QStringLiteral(":nvid"), id);
    // The place of registration and the note come from the members as they stand, so they must be
    // set before the call.
    query.bindValue(QStringLiteral(":noiDangKy"), noiDangKy);
    // The record holds no dates for a card row.
    query.bindValue(QStringLiteral(":ngayBatDau"), QVariant(QVariant::Date));
    query.bindValue(QStringLiteral(":ngayKetThuc"), QVariant(QVariant::Date));
    query.bindValue(QStringLiteral(":ghiChu"), ghiChu);
    query.bindValue(QStringLiteral(":ngayDangKy"), QVariant(QVariant::Date));
    if (!Sql::exec(query)) {
        qWarning() << "Khong the them the bao hiem moi. " << query.lastError().text();
        return false;
    }
    return true;
}

bool BaoHiem::xoa(const QString &soThe)
{
    query.clear();
    query.prepare(QStringLiteral("DELETE FROM THE_BAO_HIEM WHERE THE_BAO_HIEM.SO_BAO_HIEM = :soThe"));
    query.bindValue(QStringLiteral(":soThe"), soThe);
    if (!Sql::exec(query)) {
        qDebug() << query.lastError().text();
        return false;
    }
    // The signal goes out only after the delete ran, so listeners can reload their card list.
    emit xoaThanhCong();
    return true;
}

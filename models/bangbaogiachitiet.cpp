/*
 * One vehicle line of a quotation, together with its body-component rows in a separate table
 * model. The line keeps a pending action and the keys it was last stored under. customUpdate
 * carries out that action (insert, update or delete), writes the component model's pending rows,
 * then marks the current keys as stored and clears the action. Updates and deletes address the row
 * by id when one is known. Otherwise they use the stored quotation, model and template keys,
 * falling back to the current values when nothing is stored.
 */
#include "bangbaogiachitiet.h"

#include "dataaccess.h"
#include "pendingwrite.h"
#include "kd_chitietdongthungmodel.h"
#include "notifier.h"
#include "recordfilter.h"
#include <QDebug>
#include <QSqlError>
#include <QSqlTableModel>
#include <dqreconnect.h>

// The int argument is unused. The component model is owned and deleted by the destructor, and it
// has no filter until selectChiTiet sets one.
BangBaoGiaChiTiet::BangBaoGiaChiTiet(int)
    : query(QString(), QSqlDatabase()), m_hanhDong(NoAction)
{
    modelChiTietDongThung = new KD_ChiTietDongThungModel();
    Sql::setTable(modelChiTietDongThung, QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"));
    // Component edits wait in the model until customUpdate writes them through writePendingRows.
    modelChiTietDongThung->setEditStrategy(QSqlTableModel::OnManualSubmit);
}

BangBaoGiaChiTiet::~BangBaoGiaChiTiet()
{
    delete modelChiTietDongThung;
}

// Appends the line's columns to the base list, with the seven key and reference columns marked not
// null; the nullptr closes the array.
QList<DQFieldInfo> BangBaoGiaChiTiet::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("MODELXEID"), &BangBaoGiaChiTiet::MODELXEID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("BAOGIAID"), &BangBaoGiaChiTiet::BAOGIAID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("MAUSONID"), &BangBaoGiaChiTiet::MAUSONID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("LOAITHUNGID"), &BangBaoGiaChiTiet::LOAITHUNGID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("LOAIXEID"), &BangBaoGiaChiTiet::LOAIXEID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("XEID"), &BangBaoGiaChiTiet::XEID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("DONGTHUNGID"), &BangBaoGiaChiTiet::DONGTHUNGID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("NAM_SAN_XUAT_XE"), &BangBaoGiaChiTiet::NAM_SAN_XUAT_XE),
        new DQFieldInfo(QStringLiteral("MA_MAU_CHI_TIET_THUNG"), &BangBaoGiaChiTiet::MA_MAU_CHI_TIET_THUNG),
        new DQFieldInfo(QStringLiteral("TONG_TRONG_TAI"), &BangBaoGiaChiTiet::TONG_TRONG_TAI),
        new DQFieldInfo(QStringLiteral("SO_LUONG"), &BangBaoGiaChiTiet::SO_LUONG),
        new DQFieldInfo(QStringLiteral("DON_GIA"), &BangBaoGiaChiTiet::DON_GIA),
        new DQFieldInfo(QStringLiteral("VAT"), &BangBaoGiaChiTiet::VAT),
        new DQFieldInfo(QStringLiteral("THANH_TIEN"), &BangBaoGiaChiTiet::THANH_TIEN),
        new DQFieldInfo(QStringLiteral("DINH_KEM_PHU_KIENID"), &BangBaoGiaChiTiet::DINH_KEM_PHU_KIENID),
        new DQFieldInfo(QStringLiteral("TRONG_TAI_HH_DU_KIEN"), &BangBaoGiaChiTiet::TRONG_TAI_HH_DU_KIEN),
        new DQFieldInfo(QStringLiteral("GIA_NHAP"), &BangBaoGiaChiTiet::GIA_NHAP),
        new DQFieldInfo(QStringLiteral("GIA_BAN"), &BangBaoGiaChiTiet::GIA_BAN),
        new DQFieldInfo(QStringLiteral("GIAO_XE_DIA_CHI"), &BangBaoGiaChiTiet::GIAO_XE_DIA_CHI),
        new DQFieldInfo(QStringLiteral("BH_SO_THANG"), &BangBaoGiaChiTiet::BH_SO_THANG),
        new DQFieldInfo(QStringLiteral("BH_SO_KM"), &BangBaoGiaChiTiet::BH_SO_KM),
        new DQFieldInfo(QStringLiteral("GIAO_XE_DU_KIEN"), &BangBaoGiaChiTiet::GIAO_XE_DU_KIEN),
        new DQFieldInfo(QStringLiteral("KICH_THUOC_LOT_LONG_THUNG"), &BangBaoGiaChiTiet::KICH_THUOC_LOT_LONG_THUNG),
        new DQFieldInfo(QStringLiteral("SO_CHO_NGOI"), &BangBaoGiaChiTiet::SO_CHO_NGOI),
        new DQFieldInfo(QStringLiteral("KICH_THUOC_PHU_BI"), &BangBaoGiaChiTiet::KICH_THUOC_PHU_BI),
        new DQFieldInfo(QStringLiteral("KIEU_SX"), &BangBaoGiaChiTiet::KIEU_SX),
        new DQFieldInfo(QStringLiteral("GIA_BAN_THUNG"), &BangBaoGiaChiTiet::GIA_BAN_THUNG),
        new DQFieldInfo(QStringLiteral("GIA_NHAP_THUNG"), &BangBaoGiaChiTiet::GIA_NHAP_THUNG),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

QString BangBaoGiaChiTiet::getModelXeID() const
{
    return MODELXEID.get(false).toString();
}

QString BangBaoGiaChiTiet::getBaoGiaID() const
{
    return BAOGIAID.get(false).toString();
}

void BangBaoGiaChiTiet::setModelXeID(const QString &modelXeID)
{
    MODELXEID = modelXeID;
}

void BangBaoGiaChiTiet::setBaoGiaID(const QString &baoGiaID)
{
    BAOGIAID = baoGiaID;
}

// Called after a successful write, so later updates and deletes can find the row under the keys it
// was written with.
void BangBaoGiaChiTiet::markStored()
{
    m_storedBaoGiaID = getBaoGiaID();
    m_storedModelXeID = getModelXeID();
    m_storedDongThungID = DONGTHUNGID.get(false).toString();
}

void BangBaoGiaChiTiet::setStored(const QVariant &rowId, const QString &baoGiaID, const QString &modelXeID,
                                  const QString &dongThungID)
{
    // A null row id clears id, so a later update or delete falls back to the stored keys.
    if (rowId.isNull())
        id.clear();
    else
        id = rowId;
    m_storedBaoGiaID = baoGiaID;
    m_storedModelXeID = modelXeID;
    m_storedDongThungID = dongThungID;
}

// Fills all three placeholders in one arg call, each value quoted by recordFilterValue. A "%2"
// inside a key is therefore not substituted again.
QString BangBaoGiaChiTiet::filterChiTiet(const QString &baoGiaID, const QString &modelXeID,
                                         const QString &dongThungID) const
{
    return QStringLiteral("BAOGIAID = %1 and MODELXEID = %2 and DONGTHUNGID = %3")
        .arg(recordFilterValue(baoGiaID), recordFilterValue(modelXeID), recordFilterValue(dongThungID));
}

// Uses the current keys, not the stored ones, so a line whose keys were edited shows components
// for its new keys.
bool BangBaoGiaChiTiet::selectChiTiet()
{
    modelChiTietDongThung->setFilter(
        filterChiTiet(getBaoGiaID(), getModelXeID(), DONGTHUNGID.get(false).toString()));
    return Sql::select(modelChiTietDongThung);
}

// NoAction returns true without writing; any value outside the four handled actions returns false.
bool BangBaoGiaChiTiet::customUpdate(SaveJournal *journal)
{
    switch (m_hanhDong) {
    case NoAction:
        qDebug() << "No action  ";
        return true;
    case Insert: {
        // Kept so that a failed component write can put id back, leaving the line ready for the
        // same insert on a retry.
        const QVariant oldId = id.get(false);
        if (!save()) {
            qDebug() << "insert thất bại BangBaoGiaChiTiet" << error;
            return false;
        }
        // The row id the database gave, so later writes address this row only.
        QSqlQuery lastId(QSqlDatabase::database());
        // LAST_INSERT_ID is the MySQL connection's last generated id. It is used only when the
        // query succeeds and gives a value above 0; otherwise id stays as save left it.
        if (lastId.exec(QStringLiteral("SELECT LAST_INSERT_ID()")) && lastId.next()
            && lastId.value(0).toLongLong() > 0)
            id = lastId.value(0);
        // The insert is journaled before the components are written.
        if (journal)
            journal->addRecord(SaveJournal::Insert, *this, this);
        if (!writePendingRows(modelChiTietDongThung, journal)) {
            qDebug() << "submit modelChiTietDongThung1 thất bại" << modelChiTietDongThung->lastError().text();
            const QSqlError why = modelChiTietDongThung->lastError();
            error = QStringLiteral("chi tiết đóng thùng của xe %1: ").arg(getModelXeID())
                    + writeRefusalText(why);
            // The line row is already written at this point; only id is rolled back here. The
            // action stays Insert.
            if (oldId.isNull())
                id.clear();
            else
                id = oldId;
            return false;
        }
        // Clearing the action makes a second call a no-op that returns true.
        markStored();
        m_hanhDong = NoAction;
        return true;
    }
    case Update: {
        DQWhere where;
        // With a known id, the row is addressed by id alone. Otherwise each key uses its stored
        // value, or the current value when none is stored.
        if (!id.get(false).isNull())
            where = DQWhere(QStringLiteral("id"), QStringLiteral("="), id.get(false));
        else
            where = DQWhere(QStringLiteral("BAOGIAID"), QStringLiteral("="),
                            m_storedBaoGiaID.isEmpty() ? getBaoGiaID() : m_storedBaoGiaID)
                && DQWhere(QStringLiteral("MODELXEID"), QStringLiteral("="),
                           m_storedModelXeID.isEmpty() ? getModelXeID() : m_storedModelXeID)
                && DQWhere(QStringLiteral("DONGTHUNGID"), QStringLiteral("="),
                           m_storedBaoGiaID.isEmpty() ? DONGTHUNGID.get(false).toString() : m_storedDongThungID);
        // A failed update returns false before any component row is written.
        if (!update(where))
            return false;
        // An update addressed by keys alone is not journaled, because the journal entry needs the
        // row id.
        if (journal && !id.get(false).isNull())
            journal->addRecord(SaveJournal::Update, *this, this);
        if (!writePendingRows(modelChiTietDongThung, journal)) {
            // The save says it, in one box with the rest.
            const QSqlError why = modelChiTietDongThung->lastError();
            error = QStringLiteral("chi tiết đóng thùng của xe %1: ").arg(getModelXeID())
                    + writeRefusalText(why);
            return false;
        }
        markStored();
        m_hanhDong = NoAction;
        return true;
    }
    case Remove: {
        // Both current keys must be present even for a line that was never stored.
        if (getBaoGiaID().isEmpty() || getModelXeID().isEmpty()) {
            qDebug() << "co gia tri rong " << getModelXeID() << getBaoGiaID();
            error = QStringLiteral("co gia tri rong ");
            return false;
        }
        // A line that was never written has nothing to delete.
        if (!isStored()) {
            m_hanhDong = NoAction;
            return true;
        }
        // Deleting by the stored keys removes the row as it is in the database, even after the
        // clerk has edited the keys.
        const bool ok = removeBangBaoGiaChiTiet(m_storedBaoGiaID.isEmpty() ? getBaoGiaID() : m_storedBaoGiaID,
                                                m_storedModelXeID.isEmpty() ? getModelXeID() : m_storedModelXeID,
                                                m_storedBaoGiaID.isEmpty() ? DONGTHUNGID.get(false).toString()
                                                                           : m_storedDongThungID);
        // The deletion is journaled by id only when an id is known.
        if (ok && journal && !id.get(false).isNull())
            journal->addDelete(tableName(), id.name(), id.get(false));
        if (ok)
            m_hanhDong = NoAction;
        return ok;
    }
    default:
        qDebug() << "No action  ";
        qDebug() << "customUpdate Không có hành động tương ưng false";
        return false;
    }
}

// Deletes every component row of one quotation, model and template. A delete that matches no row
// still succeeds; only a negative row count, which the driver gives when it cannot tell, counts as
// failure.
bool BangBaoGiaChiTiet::removeChiTiet(const QString &baoGiaID, const QString &modelXeID, const QString &dongThungID)
{
    if (baoGiaID.isEmpty() || modelXeID.isEmpty()) {
        qDebug() << "co gia tri rong " << baoGiaID << modelXeID << dongThungID;
        error = QStringLiteral("co gia tri rong ");
        return false;
    }
    query = QSqlQuery(QSqlDatabase::database());
    // The values are bound in list order, which matches the order of the placeholders in the
    // statement.
    if (!Sql::exec(query,
                   QStringLiteral("DELETE FROM `MAU_DONG_THUNG_BAO_GIA_CHI_TIET` WHERE MODELXEID = :modelXeID and "
                                  "BAOGIAID = :baoGiaID and DONGTHUNGID = :mauDongThungBaoGiaID"),
                   {modelXeID, baoGiaID, dongThungID})) {
        qDebug() << "loi truy van removeChiTiet " << query.lastError().text();
        error = writeRefusalText(query.lastError());
        return false;
    }
    // This failure is logged but does not set error.
    if (query.numRowsAffected() < 0) {
        qDebug() << "Xoa that bai ";
        return false;
    }
    qDebug() << "xoa thanh cong mau thung chi tiet xe " << baoGiaID << modelXeID << dongThungID;
    return true;
}

bool BangBaoGiaChiTiet::removeBangBaoGiaChiTiet(const QString &baoGiaID, const QString &modelXeID,
                                                const QString &dongThungID)
{
    if (baoGiaID.isEmpty() || modelXeID.isEmpty()) {
        qDebug() << "co gia tri rong " << modelXeID << baoGiaID;
        error = QStringLiteral("co gia tri rong ");
        return false;
    }
    // The components go first. removeChiTiet's result does not stop the line delete.
    removeChiTiet(baoGiaID, modelXeID, dongThungID);
    query = QSqlQuery(QSqlDatabase::database());
    // Deletes by id when one is known; otherwise by the three keys, which can match more than one
    // line row.
    const bool ok =
        !id.get(false).isNull()
            ? Sql::exec(query, QStringLiteral("DELETE FROM BANG_BAO_GIA_CHI_TIET where id = :id"), {id.get(false)})
            : Sql::exec(query,
                        QStringLiteral("DELETE FROM BANG_BAO_GIA_CHI_TIET where MODELXEID = :modelXeID1 and  "
                                       "BAOGIAID =:baoGiaID1 and DONGTHUNGID = :dtid1"),
                        {modelXeID, baoGiaID, dongThungID});
    if (!ok) {
        error = DQReconnect::userText(query.lastError());
        qDebug() << "Remove Error: loi truy van " << error;
        return false;
    }
    // A negative row count is reported as the row not being found.
    if (query.numRowsAffected() < 0) {
        error = QStringLiteral("Khong the tim thay dong tuong ung de cap nhat");
        qDebug() << error;
        return false;
    }
    return true;
}

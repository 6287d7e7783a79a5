/*
 * Writes permission groups to NHOM_QUYEN through the Sql helpers, with all three calls sharing one
 * query object. Each call first clears loi, so loi reports only that call's failure. Every insert
 * resets idMoi to -1 before it runs.
 */
#include "quyen.h"

#include "dataaccess.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>

Quyen::Quyen(QObject *parent)
    : QObject(parent)
{
}

bool Quyen::themNhomQuyen()
{
    m_loi.clear();
    m_idMoi = -1;
    m_query.clear();
    if (!Sql::exec(m_query, QStringLiteral("INSERT INTO NHOM_QUYEN (MO_TA,COQUYEN) VALUES (?,?)"), {moTa, coQuyen},
                   &m_loi)) {
        qDebug() << "Khong the them nhom quyen moi : " << m_loi;
        return false;
    }
    const QVariant id = m_query.lastInsertId();
    // A driver that reports no insert id leaves idMoi at -1 even though the insert succeeded.
    m_idMoi = id.isValid() ? id.toInt() : -1;
    return true;
}

bool Quyen::capNhatNhomQuyen(int nhomQuyenId)
{
    m_loi.clear();
    m_query.clear();
    if (!Sql::exec(m_query, QStringLiteral("update NHOM_QUYEN set MO_TA=?,COQUYEN=? where NHOMQUYENID = ?"),
                   {moTa, coQuyen, nhomQuyenId}, &m_loi)) {
        qDebug() << "Khong the cap nhat nhom quyen: " << m_loi;
        return false;
    }
    // A positive count proves the group existed; zero needs a second check.
    if (m_query.numRowsAffected() > 0)
        return true;
    // The server counts changed rows only: an update with the stored values
    // changes nothing, so tell that apart from a group that is gone.
    bool ok = false;
    const QVariant coKhong =
        Sql::value(QStringLiteral("select 1 from NHOM_QUYEN where NHOMQUYENID = ?"), {nhomQuyenId}, &ok, &m_loi);
    if (!ok) {
        qDebug() << "Khong the cap nhat nhom quyen: " << m_loi;
        return false;
    }
    // The probe gives no value when no row matches, meaning the group is gone.
    if (!coKhong.isValid()) {
        m_loi = QStringLiteral("Nhóm quyền %1 không còn tồn tại").arg(nhomQuyenId);
        qDebug() << "Khong the cap nhat nhom quyen: khong ton tai" << nhomQuyenId;
        return false;
    }
    return true;
}

bool Quyen::xoaNhomQuyen(int nhomQuyenId)
{
    m_loi.clear();
    Transaction tx;
    if (!tx.ok()) {
        m_loi = tx.errorText();
        qDebug() << "Khong the xoa nhom quyen: " << m_loi;
        return false;
    }
    m_query.clear();
    // Memberships go first, so no THUOC_NHOM row still names the group once it is removed; if
    // either statement fails, both are rolled back.
    if (!Sql::exec(m_query, QStringLiteral("delete from THUOC_NHOM where NHOMQUYENID =?"), {nhomQuyenId}, &m_loi)
        || !Sql::exec(m_query, QStringLiteral("delete from NHOM_QUYEN where NHOMQUYENID =?"), {nhomQuyenId}, &m_loi)) {
        tx.rollback();
        qDebug() << "Khong the xoa nhom quyen: " << m_loi;
        return false;
    }
    if (!tx.commit()) {
        m_loi = tx.errorText();
        qDebug() << "Khong the xoa nhom quyen: " << m_loi;
        return false;
    }
    return true;
}

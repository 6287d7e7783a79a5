#include "quyen.h"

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
    m_query.prepare(QStringLiteral("INSERT INTO NHOM_QUYEN (MO_TA,COQUYEN) VALUES (:moTa,:cacQuyen)"));
    m_query.bindValue(QStringLiteral(":moTa"), moTa);
    m_query.bindValue(QStringLiteral(":cacQuyen"), coQuyen);
    if (!m_query.exec()) {
        m_loi = m_query.lastError().text();
        qDebug() << "Khong the them nhom quyen moi : " << m_loi;
        return false;
    }
    const QVariant id = m_query.lastInsertId();
    m_idMoi = id.isValid() ? id.toInt() : -1;
    return true;
}

bool Quyen::capNhatNhomQuyen(int nhomQuyenId)
{
    m_loi.clear();
    m_query.clear();
    m_query.prepare(QStringLiteral("update NHOM_QUYEN set MO_TA=:moTa,COQUYEN=:coQuyen where NHOMQUYENID = :nhomQuyenId"));
    m_query.bindValue(QStringLiteral(":nhomQuyenId"), nhomQuyenId);
    m_query.bindValue(QStringLiteral(":coQuyen"), coQuyen);
    m_query.bindValue(QStringLiteral(":moTa"), moTa);
    if (!m_query.exec()) {
        m_loi = m_query.lastError().text();
        qDebug() << "Khong the cap nhat nhom quyen: " << m_loi;
        return false;
    }
    if (m_query.numRowsAffected() > 0)
        return true;
    // The server counts changed rows only: an update with the stored values
    // changes nothing, so tell that apart from a group that is gone.
    QSqlQuery coKhong;
    coKhong.prepare(QStringLiteral("select 1 from NHOM_QUYEN where NHOMQUYENID = :id"));
    coKhong.bindValue(QStringLiteral(":id"), nhomQuyenId);
    if (!coKhong.exec()) {
        m_loi = coKhong.lastError().text();
        qDebug() << "Khong the cap nhat nhom quyen: " << m_loi;
        return false;
    }
    if (!coKhong.next()) {
        m_loi = QStringLiteral("Nhóm quyền %1 không còn tồn tại").arg(nhomQuyenId);
        qDebug() << "Khong the cap nhat nhom quyen: khong ton tai" << nhomQuyenId;
        return false;
    }
    return true;
}

bool Quyen::xoaNhomQuyen(int nhomQuyenId)
{
    m_loi.clear();
    QSqlDatabase db = QSqlDatabase::database();
    if (!db.transaction()) {
        m_loi = db.lastError().text();
        qDebug() << "Khong the xoa nhom quyen: " << m_loi;
        return false;
    }
    m_query.clear();
    m_query.prepare(QStringLiteral("delete from THUOC_NHOM where NHOMQUYENID =:quyenid"));
    m_query.bindValue(QStringLiteral(":quyenid"), nhomQuyenId);
    bool ok = m_query.exec();
    if (ok) {
        m_query.clear();
        m_query.prepare(QStringLiteral("delete from NHOM_QUYEN where NHOMQUYENID =:quyenid"));
        m_query.bindValue(QStringLiteral(":quyenid"), nhomQuyenId);
        ok = m_query.exec();
    }
    if (!ok) {
        m_loi = m_query.lastError().text();
        db.rollback();
        qDebug() << "Khong the xoa nhom quyen: " << m_loi;
        return false;
    }
    if (!db.commit()) {
        m_loi = db.lastError().text();
        db.rollback();
        qDebug() << "Khong the xoa nhom quyen: " << m_loi;
        return false;
    }
    return true;
}

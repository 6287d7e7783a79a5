/*
 * Inserts and deletes rows of CAC_QUYET_DINH through one member query that each call clears and
 * prepares again. themQuyetDinh reads all its values from the public fields, so they are set
 * before it is called. Either method returns false and writes the server's error to the debug log
 * when its statement fails.
 */
#include "cacquyetdinh.h"
#include "dataaccess.h"

#include <QDate>
#include <QDebug>
#include <QSqlError>
#include <QVariant>

CacQuyetDinh::CacQuyetDinh() = default;

bool CacQuyetDinh::themQuyetDinh()
{
    m_query.clear();
    m_query.prepare(QStringLiteral("INSERT INTO CAC_QUYET_DINH (CACQUYETDINHID, NHANVIENID,  NGAY_CO_HIEU_LUC, "
                                   "NOI_DUNG, LY_DO, NGHI_VIEC) VALUES (:cacquyetdinhid, :nhanvienid, "
                                   ":ngayCoHieuLuc, :noiDung, :lyDo, :nghiViec)"));
    m_query.bindValue(QStringLiteral(":cacquyetdinhid"), cacQuyetDinhId);
    m_query.bindValue(QStringLiteral(":nhanvienid"), nhanVienId);
    // The date text is bound as a date; an empty one as NULL and anything
    // unreadable as typed, for the server to refuse.
    const QDate ngay = QDate::fromString(ngayCoHieuLuc.trimmed(), QStringLiteral("yyyy-M-d"));
    m_query.bindValue(QStringLiteral(":ngayCoHieuLuc"),
                      ngay.isValid() ? QVariant(ngay)
                                     : (ngayCoHieuLuc.trimmed().isEmpty() ? QVariant(QVariant::Date)
                                                                          : QVariant(ngayCoHieuLuc)));
    m_query.bindValue(QStringLiteral(":noiDung"), noiDung);
    m_query.bindValue(QStringLiteral(":lyDo"), lyDo);
    // The flag is bound as a boolean exactly as set; nothing else in this class reads or changes
    // it.
    m_query.bindValue(QStringLiteral(":nghiViec"), nghiViec);
    if (Sql::exec(m_query))
        return true;
    qDebug() << "Khong the them moi quyet dinh. " << m_query.lastError().text();
    return false;
}

bool CacQuyetDinh::xoaQuyetDinh(const QString &quyetDinhId)
{
    m_query.clear();
    m_query.prepare(QStringLiteral("delete FROM CAC_QUYET_DINH where CACQUYETDINHID = :quyetDinhID"));
    m_query.bindValue(QStringLiteral(":quyetDinhID"), quyetDinhId);
    if (Sql::exec(m_query))
        return true;
    qDebug() << "Khong the xoa quyet dinh. " << m_query.lastError().text();
    return false;
}

/*
 * Inserts and deletes positions of CHUC_VU through one reused query, shows any failure in a
 * message box and returns false for it.
 */
#include "chucvu.h"
#include "dataaccess.h"

#include "notifier.h"

#include <QSqlError>
#include <QVariant>
#include <dqreconnect.h>

ChucVu::ChucVu() = default;

bool ChucVu::themChucVu()
{
    // Clearing drops the previous statement and its results before the query is prepared again.
    m_query.clear();
    // NULL lets the database give the next key (an empty text is refused
    // by the strict server).
    m_query.prepare(QStringLiteral("INSERT INTO CHUC_VU (CHUCVUID, TEN_CHUC_VU, LUONG_CO_BAN, LUONG_THOI_GIAN, "
                                   "PHU_CAP_CHUC_VU) VALUES (NULL, :tenChucVu, :luongCoBan, :luongThoiGian, "
                                   ":phuCapChucVu)"));
    // A null name is bound as an empty text, so the column receives "" and never NULL.
    m_query.bindValue(QStringLiteral(":tenChucVu"), tenChucVu.isNull() ? QString(QLatin1String("")) : tenChucVu);
    m_query.bindValue(QStringLiteral(":luongCoBan"), luongCoBan);
    m_query.bindValue(QStringLiteral(":luongThoiGian"), luongThoiGian);
    m_query.bindValue(QStringLiteral(":phuCapChucVu"), phuCapChucVu);
    if (!Sql::exec(m_query)) {
        // The box shows the database error in its user form after a fixed English prefix.
        Notifier::critical(nullptr, QStringLiteral("Error"),
                           QStringLiteral("An error has occured !") + DQReconnect::userText(m_query.lastError()));
        return false;
    }
    return true;
}

bool ChucVu::xoaChucVu(const QString &chucVuId)
{
    m_query.clear();
    m_query.prepare(QStringLiteral("delete FROM CHUC_VU where CHUCVUID = :chucvuid"));
    m_query.bindValue(QStringLiteral(":chucvuid"), chucVuId);
    if (!Sql::exec(m_query)) {
        Notifier::critical(nullptr, QStringLiteral("Error"),
                           QStringLiteral("An error has occured !") + DQReconnect::userText(m_query.lastError()));
        return false;
    }
    // A delete that ran but matched no key also counts as a failure, so callers get false both for
    // errors and for an unknown id.
    if (m_query.numRowsAffected() <= 0) {
        Notifier::warning(nullptr, QStringLiteral("Error"),
                          QStringLiteral("Không có dòng nào để xóa !") + DQReconnect::userText(m_query.lastError()));
        return false;
    }
    return true;
}

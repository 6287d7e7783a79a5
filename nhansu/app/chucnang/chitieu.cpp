/*
 * Inserts one expense row of CHI_TIEU under a newly numbered code, and tries once more when that
 * code collides with one already stored.
 */
#include "chitieu.h"

#include "dataaccess.h"
#include "documentnumbers.h"

#include <QDebug>
#include <QSqlError>
#include <dqreconnect.h>

ChiTieu::ChiTieu()
    : m_query(QSqlDatabase::database())
{
}

bool ChiTieu::themChiTieu(int kyid)
{
    m_loi.clear();
    // There are at most two tries; the second happens only after an insert fails on a duplicate
    // key, and it reads a new code.
    for (int lan = 0; lan < 2; ++lan) {
        const QString ma = nextDocumentCode(QStringLiteral("CHI_TIEU"), QStringLiteral("C"), QStringLiteral("CHITIEUID"),
                                            true, &m_loi, 5);
        // An empty code means nextDocumentCode failed and left its reason in m_loi, so nothing is
        // inserted.
        if (ma.isEmpty())
            break;
        chiTieuId = ma;
        m_query.setForwardOnly(true);
        m_query.clear();
        m_query.prepare(QStringLiteral("insert into CHI_TIEU(KYID,CHITIEUID,SO_TIEN,GHI_CHU,LA_TIEN_MAC,NGAY_CHI) "
                                       "values(:kyid,:chitieuid,:soTien,:ghiChu,:laTienMac,:ngayChi)"));
        m_query.bindValue(QStringLiteral(":kyid"), kyid);
        m_query.bindValue(QStringLiteral(":chitieuid"), chiTieuId);
        m_query.bindValue(QStringLiteral(":soTien"), soTien);
        m_query.bindValue(QStringLiteral(":ghiChu"), ghiChu);
        m_query.bindValue(QStringLiteral(":laTienMac"), laTienMat);
        m_query.bindValue(QStringLiteral(":ngayChi"), ngayChi);
        if (Sql::exec(m_query))
            return true;
        // The user-facing text of the error is kept for loi() before the retry is decided, so the
        // last failure is what callers see.
        m_loi = DQReconnect::userText(m_query.lastError());
        qDebug() << "Loi khong the them muc chi tieu: " << m_loi;
        if (!isDuplicateKeyError(m_query.lastError()))
            break;
    }
    return false;
}

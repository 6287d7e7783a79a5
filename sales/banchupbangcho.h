#pragma once

#include <QList>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

class QSqlTableModel;

// A picture of the edits a manual-submit table model holds but has not
// written yet: rows marked for deletion, changed stored rows, new rows. A
// successful submitAll() re-reads the model, so after a rolled-back
// transaction (or a cancelled picker) the edits would be lost; khoiPhuc()
// re-reads the table under the filter the model had and applies the same
// edits again, so a retry writes them. Rows are told apart by the table's
// own row id column.
class BanChupBangCho
{
public:
    BanChupBangCho() = default;

    static BanChupBangCho chup(const QSqlTableModel *model, const QString &cotId = QStringLiteral("id"));

    // Re-reads the table and applies the pictured edits. A model that had
    // no filter is read with one that matches no row, so only the new rows
    // come back.
    bool khoiPhuc(QSqlTableModel *model) const;

    // Puts `moi` into the column of every pictured row (new or kept) whose
    // value there is `cu`: a document that changed its number before it was
    // stored.
    void doiGiaTri(const QString &cot, const QVariant &cu, const QVariant &moi);

    bool coThayDoi() const { return !m_xoa.isEmpty() || !m_moi.isEmpty() || m_daSua; }
    int soDongMoi() const { return m_moi.size(); }

private:
    QString m_cotId;
    QString m_locLoc;
    bool m_coLoc = false;
    bool m_daSua = false;
    QSet<QString> m_xoa;
    QList<QSqlRecord> m_giu;
    QList<QSqlRecord> m_moi;
};

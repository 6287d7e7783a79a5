#pragma once

#include <QList>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

class QSqlTableModel;

// A picture of the edits a manual-submit table model holds but has not
// written yet: rows marked for deletion, changed stored rows, new rows.
// khoiPhuc() re-reads the table under the filter the model had and applies
// the same edits again: a picker cancelled after it changed the model, a
// stored row deleted on its own while the others wait for the save. Rows
// are told apart by the table's own row id column.
class BanChupBangCho
{
public:
    BanChupBangCho() = default;

    static BanChupBangCho chup(const QSqlTableModel *model, const QString &cotId = QStringLiteral("id"));

    // Re-reads the table and applies the pictured edits. A model that had
    // no filter is read with one that matches no row, so only the new rows
    // come back.
    bool khoiPhuc(QSqlTableModel *model) const;

    bool coThayDoi() const { return !m_xoa.isEmpty() || !m_moi.isEmpty() || m_daSua; }

private:
    QString m_cotId;
    QString m_locLoc;
    bool m_coLoc = false;
    bool m_daSua = false;
    QSet<QString> m_xoa;
    QList<QSqlRecord> m_giu;
    QList<QSqlRecord> m_moi;
};

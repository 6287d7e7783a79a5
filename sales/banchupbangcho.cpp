/*
 * Pictures a manual-submit model's pending edits and replays them on a fresh read. chup() sorts
 * each row by rowChange(): inserted records kept whole, deleted ones by id, the others kept with a
 * flag when any was updated. khoiPhuc() reverts, reselects under the saved filter, fetches every
 * row, then marks deletions, restores changed values and appends new rows.
 */
#include "banchupbangcho.h"
#include "dataaccess.h"
#include "pendingwrite.h"

#include <QDebug>
#include <QHash>
#include <QSqlError>
#include <QSqlTableModel>

namespace {

QString khoa(const QVariant &v)
{
    // A null id gives an empty key, so chup() records no deletion for it.
    return v.isNull() ? QString() : v.toString();
}

} // namespace

BanChupBangCho BanChupBangCho::chup(const QSqlTableModel *model, const QString &cotId)
{
    BanChupBangCho b;
    b.m_cotId = cotId;
    b.m_locLoc = model->filter();
    b.m_coLoc = !model->filter().isEmpty();
    for (int r = 0; r < model->rowCount(); ++r) {
        const RowChange change = rowChange(model, r);
        const QSqlRecord rec = model->record(r);
        if (change == RowChange::Insert) {
            b.m_moi << rec;
        } else if (change == RowChange::Delete) {
            const QString id = khoa(rec.value(cotId));
            if (!id.isEmpty())
                b.m_xoa.insert(id);
        } else {
            b.m_giu << rec;
            b.m_daSua = b.m_daSua || change == RowChange::Update;
        }
    }
    return b;
}

bool BanChupBangCho::khoiPhuc(QSqlTableModel *model) const
{
    // A filter that names no row keeps a model never read from reading the
    // whole table.
    const QString loc = m_coLoc ? m_locLoc : QStringLiteral("1 = 0");
    model->revertAll();
    model->setFilter(loc);
    if (!Sql::select(model)) {
        qDebug() << "khong doc lai duoc bang" << model->tableName() << model->lastError().text();
        return false;
    }
    // Every batch is fetched so that rows past the first are matched too.
    while (model->canFetchMore())
        model->fetchMore();

    QHash<QString, QSqlRecord> giu;
    for (const QSqlRecord &rec : m_giu)
        giu.insert(khoa(rec.value(m_cotId)), rec);

    bool ok = true;
    const int soDong = model->rowCount();
    for (int r = 0; r < soDong; ++r) {
        const QSqlRecord dangCo = model->record(r);
        const QString id = khoa(dangCo.value(m_cotId));
        if (m_xoa.contains(id)) {
            // In manual-submit mode a removed stored row stays in the model marked for deletion,
            // so r and soDong stay valid.
            ok = model->removeRows(r, 1) && ok;
            continue;
        }
        const auto it = giu.constFind(id);
        if (it == giu.constEnd())
            continue;
        for (int c = 0; c < it->count(); ++c) {
            const int cot = dangCo.indexOf(it->fieldName(c));
            if (cot < 0 || dangCo.value(cot) == it->value(c))
                continue;
            ok = model->setData(model->index(r, cot), it->value(c), Qt::EditRole) && ok;
        }
    }
    for (const QSqlRecord &rec : m_moi) {
        const int r = model->rowCount();
        if (!model->insertRows(r, 1)) {
            ok = false;
            continue;
        }
        for (int c = 0; c < rec.count(); ++c) {
            // The id column and null values are skipped so a new row gets its id from the table.
            if (rec.fieldName(c).compare(m_cotId, Qt::CaseInsensitive) == 0 || rec.value(c).isNull())
                continue;
            const int cot = model->record().indexOf(rec.fieldName(c));
            if (cot >= 0)
                ok = model->setData(model->index(r, cot), rec.value(c), Qt::EditRole) && ok;
        }
    }
    return ok;
}

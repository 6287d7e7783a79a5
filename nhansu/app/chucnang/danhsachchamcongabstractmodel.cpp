/*
 * Runs one query for all CHAMCONG rows of a period when it is built and serves them read-only from
 * that result; later changes show only in a new model.
 */
#include "danhsachchamcongabstractmodel.h"
#include "dataaccess.h"

#include <QBrush>
#include <QSqlRecord>

DanhSachChamCongAbstractModel::DanhSachChamCongAbstractModel(int kyId)
    : m_kyId(kyId), m_query(std::make_unique<QSqlQuery>())
{
    m_query->prepare(QStringLiteral("select * from CHAMCONG where KYID = :ky"));
    m_query->bindValue(QStringLiteral(":ky"), m_kyId);
    // A failing query leaves the query inactive, and the counts below then report an empty table.
    Sql::exec(*m_query);
}

DanhSachChamCongAbstractModel::~DanhSachChamCongAbstractModel()
{
    // Clearing releases the result set before the query object is destroyed.
    m_query->clear();
}

int DanhSachChamCongAbstractModel::rowCount(const QModelIndex &) const
{
    // size() is -1 when the driver cannot report a count; qMax turns that into zero rows.
    return m_query->isActive() ? qMax(0, m_query->size()) : 0;
}

int DanhSachChamCongAbstractModel::columnCount(const QModelIndex &) const
{
    return m_query->isActive() ? m_query->record().count() : 0;
}

QVariant DanhSachChamCongAbstractModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::BackgroundRole)
        return QBrush(Qt::white);
    // Each cell seeks the stored result to its row, so every read costs a seek.
    if (role != Qt::DisplayRole || !index.isValid() || !m_query->seek(index.row()))
        return QVariant();
    return m_query->value(index.column());
}

QVariant DanhSachChamCongAbstractModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

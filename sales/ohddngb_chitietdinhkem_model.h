#ifndef OHDDNGB_CHITIETDINHKEM_MODEL_H
#define OHDDNGB_CHITIETDINHKEM_MODEL_H

#include "sqllistmodel.h"
#include <QHash>
#include <QSqlQueryModel>

// Every attached item of every proposal, read-only, with each column also
// readable as a named role (257 + column: DENGHIGIABANID, MODELXEID, ...).
class OHDDNGB_ChiTietDinhKem_Model : public SqlListModel
{
    Q_OBJECT
public:
    explicit OHDDNGB_ChiTietDinhKem_Model(QObject *parent = nullptr);

    void refresh();
    void setQuery(const QString &query, const QSqlDatabase &db = QSqlDatabase());
    void setQuery(const QSqlQuery &query);
    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QHash<int, QByteArray> m_roleNames;
};

#endif

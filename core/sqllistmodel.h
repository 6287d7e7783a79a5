#pragma once

#include <QSqlQueryModel>
#include <QVariant>
#include <QVector>

class QSqlDatabase;

// A read-only list over a statement's rows, as QSqlQueryModel. The rows of a
// prepared statement live in its session: when the connection is opened
// again (orm/dqreconnect.h) that session closes, and reading them afterwards
// would reach into a closed session. So just before, the model copies the
// rows it shows and serves the copy, with the same rows, columns and
// statement (Sql::rerun runs it again), until it is given a new statement.
// A window left open across a server restart keeps showing its list.
class SqlListModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    explicit SqlListModel(QObject *parent = nullptr);
    ~SqlListModel() override;

    QVariant data(const QModelIndex &item, int role = Qt::DisplayRole) const override;

    // Whether the rows shown are the copy made before a reconnect.
    bool showsKeptRows() const { return m_kept; }

private:
    static void keepRowsOf(const QSqlDatabase &db);
    void keepRows();

    QVector<QVector<QVariant>> m_rows;
    bool m_kept = false;
};

#pragma once
#include <QByteArray>
#include <QHash>
#include <QSqlRelationalTableModel>

// Qt relational model whose related column shows the related table's text
// also for rows the form has just filled with a key: the key in column 0 of
// the row is looked up in the related table (key in its first column, text
// in its second); without a match the row's field "LOAITHUNGID" is shown,
// which the SELECT fills with the text through the display column
// "TEN as LOAITHUNGID".
class QsqlRModel : public QSqlRelationalTableModel
{
    Q_OBJECT
public:
    explicit QsqlRModel(QObject *parent = nullptr);
    ~QsqlRModel() override;

    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QHash<int, QByteArray> m_roleNames;
};

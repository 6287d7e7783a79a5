#ifndef QUYCACHCHOPHEPMODEL_H
#define QUYCACHCHOPHEPMODEL_H

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

// The quy cách one body component allows (CHI_TIET_QUY_CACH_THUNG
// joined to CHI_TIET_THUNG and QUY_CACH). Columns: 0 the component's name,
// 1 the component's code, 2 the quy cách's name, 3 its code. A removal
// is only marked (the row stays, flagged "!") until writeRemovals.
class QuyCachChoPhepModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { TenChiTiet = 0, ChiTietThungId = 1, TenQuyCach = 2, QuyCachId = 3, ColumnCount = 4 };

    explicit QuyCachChoPhepModel(QObject *parent = nullptr);

    // Reads the component's allowed quy cách; marks are dropped.
    bool select(const QString &chiTietThungId);
    QString chiTietThungId() const { return m_chiTietThungId; }
    QString lastError() const { return m_lastError; }

    // Whether a row (marked or not) holds the quy cách.
    bool containsQuyCach(const QString &quyCachId) const;
    // Marks the row for removal; false for a row that does not exist.
    bool markRemoved(int row);
    bool isMarkedRemoved(int row) const;
    int markedCount() const;

    // Stores the quy cách as allowed, together with the marked removals,
    // in one transaction, then re-reads the rows. Nothing is written for an
    // empty component or quy cách code. On failure nothing is written
    // and the marks stay.
    bool allow(const QString &quyCachId);
    // Deletes the marked rows in one transaction, then re-reads the rows.
    bool writeRemovals();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

private:
    struct Row
    {
        int id = 0;
        QString tenChiTiet, chiTietThungId, tenQuyCach, quyCachId;
        bool removed = false;
    };
    bool runInTransaction(const QString &quyCachId);

    QString m_chiTietThungId;
    QString m_lastError;
    QVector<Row> m_rows;
    QVector<QString> m_headers;
};

#endif

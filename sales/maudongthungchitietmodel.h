#ifndef MAUDONGTHUNGCHITIETMODEL_H
#define MAUDONGTHUNGCHITIETMODEL_H

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <QVector>

class QSqlDatabase;

// The components of one body template (MAU_DONG_THUNG_CHI_TIET joined to
// CHI_TIET_THUNG for the component's name). Columns: 0 DONGTHUNGID, 1 the
// component's name, 2 CHITIETTHUNGID, 3 QUYCACHID, 4 TEN (the chosen
// quy cách's name), 5 GIA_NHAP, 6 GIA_BAN, 7 ID.
//
// addComponent writes its row at once. A removal (markRemoved) and a chosen
// quy cách (setData on columns 3 and 4) wait until writePending runs
// inside the caller's transaction; after the commit the caller calls
// pendingWritten, after a rollback nothing changes, so a retry writes the
// same changes again. Rows are addressed by their ID.
class MauDongThungChiTietModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        DongThungId = 0,
        TenChiTiet = 1,
        ChiTietThungId = 2,
        QuyCachId = 3,
        TenQuyCach = 4,
        GiaNhap = 5,
        GiaBan = 6,
        Id = 7,
        ColumnCount = 8
    };

    explicit MauDongThungChiTietModel(QObject *parent = nullptr);

    // Reads the template's components; pending changes are dropped.
    bool select(const QString &dongThungId);
    QString dongThungId() const { return m_dongThungId; }
    QString lastError() const { return m_lastError; }

    // Inserts a row for the component at once and appends it; other pending
    // changes are not written. Refused for an empty component code.
    bool addComponent(const QString &chiTietThungId, const QString &tenChiTiet);
    bool markRemoved(int row);
    bool isMarkedRemoved(int row) const;
    bool isChanged(int row) const;
    bool hasPending() const;

    // Writes the marked removals and the changed quy cách through the
    // given connection (inside the caller's transaction).
    bool writePending(QSqlDatabase &db);
    // Drops the removed rows and clears the change marks after a commit.
    void pendingWritten();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Columns 3 and 4 take a chosen quy cách (pending until written).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

private:
    struct Row
    {
        QVariant values[ColumnCount];
        bool removed = false;
        bool changed = false;
    };

    QString m_dongThungId;
    QString m_lastError;
    QVector<Row> m_rows;
    QVector<QString> m_headers;
};

#endif

#ifndef CHOOSEITEM_H
#define CHOOSEITEM_H

#include <QDialog>
#include <QModelIndex>
#include <QPointer>
#include <QSqlRecord>
#include <QString>

class QAbstractItemModel;
class QAbstractItemView;
class QComboBox;
class QHBoxLayout;
class QSqlQueryModel;

// A small popup over a table cell that offers the quy cách one body
// component allows. The owner makes it once, connects setReturnData, calls
// setSource, then for every click on a quy cách cell setTarget and
// exec(). Picking an entry emits setReturnData(row of the cell, record) and
// closes the popup; the record holds CHITIETTHUNGID, TEN and QUYCACHID (the
// chosen quy cách's name and code), then ID.
class ChooseItem : public QDialog
{
    Q_OBJECT
public:
    ChooseItem(QAbstractItemView *view, QAbstractItemModel *ownerModel, QWidget *parent = nullptr);
    ~ChooseItem() override;

    // Table that the allowed quy cách refer to (every caller:
    // "QUY_CACH") and the column of CHI_TIET_QUY_CACH_THUNG the target's
    // value is compared with ("CHITIETTHUNGID"). Reads every allowed pair.
    void setSource(const QString &relationTable, const QString &filterColumn);
    // Places the popup over the cell, remembers it and lists the rows whose
    // filter column equals the value; no entry is current afterwards.
    void setTarget(const QModelIndex &cell, const QString &value);

    // Offers the list read last. One that could not be read is not offered:
    // the user is told (once with the lost connection's notice) and the
    // popup does not open (Rejected).
    int exec() override;

    QComboBox *comboBox() const { return m_comboBox; }
    QSqlQueryModel *listModel() const { return m_listModel; }
    QModelIndex target() const { return m_target; }
    QAbstractItemModel *ownerModel() const { return m_ownerModel; }

signals:
    void setReturnData(int row, QSqlRecord record);

public slots:
    void on_comboBox_currentIndexChanged(int index);

private:
    void docDanhSach(const QString *value);

    QString m_relationTable;
    QString m_filterColumn;
    QHBoxLayout *horizontalLayout = nullptr;
    QComboBox *m_comboBox = nullptr;
    QSqlQueryModel *m_listModel = nullptr;
    QPointer<QAbstractItemView> m_view;
    QAbstractItemModel *m_ownerModel = nullptr;
    QPersistentModelIndex m_target;
    QString m_loiDoc;
};

#endif

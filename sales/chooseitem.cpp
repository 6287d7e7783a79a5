/*
 * Implements the quy cách popup that sits over one table cell. The constructor builds a popup
 * window holding a single combo box and an SQL list model. setSource reads every allowed pair and
 * attaches the model to the combo, which shows the name column. setTarget then moves the popup
 * over a cell and reads again, keeping only the pairs that match the cell's value. docDanhSach
 * keeps the failure text of the last read in m_loiDoc, where exec finds it; choosing an entry
 * emits the record and accepts.
 */
#include "chooseitem.h"
#include "sqllistmodel.h"

#include "dataaccess.h"
#include "documentnumbers.h"
#include "loadfailure.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

ChooseItem::ChooseItem(QAbstractItemView *view, QAbstractItemModel *ownerModel, QWidget *parent)
    : QDialog(parent)
    , m_view(view)
    , m_ownerModel(ownerModel)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ChooseItem"));
    resize(166, 46);
    setWindowTitle(QStringLiteral("Dialog"));
    setModal(true);
    // Qt::Popup gives the dialog no title bar and closes it when the user clicks outside it.
    setWindowFlags(Qt::Popup);

    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_comboBox = new QComboBox(this);
    m_comboBox->setObjectName(QStringLiteral("comboBox"));
    horizontalLayout->addWidget(m_comboBox);

    m_listModel = new SqlListModel(this);
    // This connects on_comboBox_currentIndexChanged by name, so the combo must keep the object
    // name "comboBox" set above.
    QMetaObject::connectSlotsByName(this);
}

ChooseItem::~ChooseItem()
{
}

// Reads the allowed pairs joined to their quy cách; only those of the
// given value when one is given. Identifiers are program constants and are
// checked; the value is bound.
void ChooseItem::docDanhSach(const QString *value)
{
    QSqlQuery query(QSqlDatabase::database());
    // Both names are spliced into the SQL text, so they are checked. The filter column is checked
    // only when it is used, which lets setSource read before m_filterColumn is set.
    const bool identifiersOk = isPlainSqlIdentifier(m_relationTable)
        && (!value || isPlainSqlIdentifier(m_filterColumn));
    if (identifiersOk) {
        QString sql = QStringLiteral("SELECT a.`CHITIETTHUNGID`, r.`TEN`, r.`QUYCACHID`, a.`ID` "
                                     "FROM `CHI_TIET_QUY_CACH_THUNG` a "
                                     "INNER JOIN `%1` r ON r.`QUYCACHID` = a.`QUYCACHID`")
                          .arg(m_relationTable);
        if (value)
            sql += QStringLiteral(" WHERE a.`%1` = ?").arg(m_filterColumn);
        sql += QStringLiteral(" ORDER BY a.`ID`");
        // The value is bound as the only ? parameter, and the unfiltered read binds nothing.
        if (!Sql::exec(query, sql, value ? QVariantList{*value} : QVariantList())) {
            qDebug() << "khong the doc quy cach" << query.lastError().text();
            m_loiDoc = LoadFailure::reason(query.lastError());
        } else {
            m_loiDoc.clear();
        }
    } else {
        qDebug() << "ten bang hoac cot khong hop le" << m_relationTable << m_filterColumn;
        m_loiDoc = QStringLiteral("tên bảng hoặc cột không hợp lệ.");
    }

    // Re-reading must not count as a choice: no entry is current afterwards.
    const QSignalBlocker blocker(m_comboBox);
    // A failed read or a rejected name leaves the query inactive. The list is then empty, and exec
    // refuses to open because m_loiDoc is set.
    if (query.isActive())
        m_listModel->setQuery(query);
    else
        m_listModel->clear();
    m_comboBox->setCurrentIndex(-1);
}

void ChooseItem::setSource(const QString &relationTable, const QString &filterColumn)
{
    m_relationTable = relationTable;
    // This read has no filter, so an empty or unset filter column does not matter here.
    docDanhSach(nullptr);
    {
        const QSignalBlocker blocker(m_comboBox);
        // Signals are blocked so that swapping in the model does not reach the choice slot as if
        // the user had picked a row.
        m_comboBox->setModel(m_listModel);
        m_comboBox->setModelColumn(1);
        m_comboBox->setCurrentIndex(-1);
    }
    m_filterColumn = filterColumn;
}

void ChooseItem::setTarget(const QModelIndex &cell, const QString &value)
{
    if (m_view) {
        const QRect rect = m_view->visualRect(cell);
        // The cell's corner is in viewport coordinates, and a popup is placed on the screen, so it
        // is mapped to global. If the view is gone, the popup stays where it was.
        move(m_view->viewport()->mapToGlobal(rect.topLeft()));
    }
    // The persistent index follows the row when rows above it are inserted or removed, so row() at
    // emit time is current. It is -1 if the row itself was removed.
    m_target = cell;
    docDanhSach(&value);
}

int ChooseItem::exec()
{
    if (!m_loiDoc.isEmpty()) {
        LoadFailure::tell(parentWidget(), QStringLiteral("danh sách quy cách"), m_loiDoc);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void ChooseItem::on_comboBox_currentIndexChanged(int index)
{
    // An index of -1 means no entry is current, which is not a choice.
    if (index == -1)
        return;
    const QSqlRecord record = m_listModel->record(index);
    emit setReturnData(m_target.row(), record);
    // Accepting ends the modal exec, so one pick closes the popup.
    accept();
}

#pragma once

#include <QHeaderView>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

class CustomProxyModel;
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class QToolButton;
class QVBoxLayout;

// The widgets of a register, built as a designer form would build them.
struct DV_HoSoForm
{
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLineEdit *lineEdit = nullptr;
    QPushButton *pushButton = nullptr;
    QToolButton *toolButtonTaoPhieuBg = nullptr;
    QTableView *tableViewHoSo = nullptr;
};

// A register of service documents: a search line with "Tìm", "+" for a new
// document and a read-only table over a query model behind the shared display
// proxy. The table shows a statement template whose where-clause is the place
// marker %1, filled with the register's default condition or its search
// condition; every value of a condition is bound. The last statement and its
// values are run again whenever a document dialog closes.
//
// A register class sets itself up with setUp() and, where its search differs
// from "default and (A like ? or B like ? ...)", overrides searchCondition().
// Its document dialog comes from createDialog(), which tests override to
// record the key instead of running a dialog.
class DV_HoSoBase : public QWidget
{
    Q_OBJECT

public:
    explicit DV_HoSoBase(QWidget *parent = nullptr);
    ~DV_HoSoBase() override;

    QSqlQueryModel *queryModel() const { return m_model; }
    CustomProxyModel *proxyModel() const { return m_proxy; }
    // The last statement run and the values bound to it.
    QString lastStatement() const { return m_sql; }
    QVariantList lastValues() const { return m_values; }

    // Runs the template with this condition and these bound values.
    bool runCondition(const QString &condition, const QVariantList &values = QVariantList());
    // Runs the last statement again with the same values.
    bool rerun();

public slots:
    // Enter in the search field, and "Tìm": the search of the typed text.
    void on_lineEdit_returnPressed();
    void on_pushButton_clicked();
    void on_toolButtonTaoPhieuBg_clicked();
    void on_tableViewHoSo_doubleClicked(const QModelIndex &index);

protected:
    struct Column
    {
        int column;
        QString header;
        QHeaderView::ResizeMode mode;
    };
    struct Setup
    {
        QString objectName;
        QString title;
        QString placeholder;
        QString sqlTemplate;
        // Empty: no statement runs until the user searches.
        QString defaultCondition;
        // Columns searched with "like", in this order.
        QStringList searchColumns;
        // Kept in front of the search terms ("default and (terms)").
        bool searchKeepsDefault = true;
        bool hideKey = true;
        QList<Column> columns;
        QList<int> rawColumns;
        QList<int> rightAligned;
    };

    // Builds the form, connects the slots by name, fills the proxy's maps and
    // runs the default condition (when there is one).
    void setUp(const Setup &setup);

    // The search condition of `text` with its values; by default the setup's
    // columns, each bound as "%" + text + "%" (so "%" and "_" stay wildcards).
    virtual QString searchCondition(const QString &text, QVariantList &values) const;

    // The document dialog for `key` (empty: a new document), parented to this
    // register; nullptr opens nothing. The register runs it modally.
    virtual QDialog *createDialog(const QString &key) = 0;
    // Runs the dialog for `key` modally, then the last statement again.
    void openDocument(const QString &key);
    // Headers, hidden key and resize modes, when a statement first gives
    // columns (again after one that gave none).
    virtual void setUpColumns();

    DV_HoSoForm ui;
    const Setup &setup() const { return m_setup; }

private:
    Setup m_setup;
    QSqlQueryModel *m_model;
    CustomProxyModel *m_proxy;
    QString m_sql;
    QVariantList m_values;
    bool m_columnsSetUp = false;
};

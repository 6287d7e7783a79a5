#pragma once

#include <QDialog>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSqlQuery;
class QSqlQueryModel;

namespace Ui {
class BaseFind;
}

// A finder: lists rows of one table, narrows them with a search text and
// hands the key (the return column) of each double-clicked row to its opener
// through sendData. The dialog stays open after a double-click; Ok and Cancel
// close it without a signal.
//
// A subclass fills searchColumns ("COLUMN like " each), sets the return
// column and the title, shows its opening list and returns its search
// statement from sqlTemplate(): %1 takes the search condition, %2 the row
// limit. The search text is bound, as "%" + text + "%", to the placeholder
// :tim that the condition holds, so "%" and "_" keep their LIKE meaning.
class BaseFind : public QDialog
{
    Q_OBJECT

public:
    explicit BaseFind(QWidget *parent = nullptr);
    ~BaseFind() override;

    virtual QString sqlTemplate();
    virtual void setTitle(const QString &title);
    // Not shown: the search line keeps an empty placeholder.
    virtual QString placeholder();

    // Runs a statement without values in the list; false when it failed.
    bool setQuery(const QString &sql);
    void setReturnColumn(int column);
    int returnColumn() const;
    // "A like :tim or B like :tim ..." over searchColumns.
    QString searchCondition() const;

    QSqlQueryModel *model() const { return m_model; }

signals:
    void sendData(QVariant value);

public slots:
    void on_pushButton_clicked();
    void on_tableViewDs_doubleClicked(const QModelIndex &index);
    void on_buttonBox_accepted();

protected:
    // Prepares `sql`, binds the search pattern of `text` to :tim (when the
    // statement holds it) and the subclass's own values, and runs it in the
    // list; false when it failed.
    bool runQuery(const QString &sql, const QString &text = QString());
    // The opening list's read (ok): a finder that has nothing to find in
    // says so, naming the list (cai), and does not open.
    void moDanhSach(bool ok, const QString &cai);
    // Binds the values a subclass's statements hold besides :tim.
    virtual void bindValues(QSqlQuery &query);

    QStringList searchColumns;

private:
    std::unique_ptr<Ui::BaseFind> ui;
    QSqlQueryModel *m_model;
    int m_returnColumn = -1;
    QString m_title;
};

#pragma once

#include <QString>
#include <QWidget>

class QDialog;
class QGroupBox;
class QModelIndex;
class QSqlQueryModel;
class QTableView;
class QVBoxLayout;

// The widgets of a register of completed orders.
struct DV_HoSoDonHoanTatForm
{
    QVBoxLayout *verticalLayout = nullptr;
    QGroupBox *groupBox = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QTableView *tableViewPhieuSC = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QTableView *tableViewPhieuBanVt = nullptr;
};

// Completed orders in two tables, repair orders above and parts sales below,
// both selected with the window's condition; a double-click acts on the
// clicked order (act()) and then runs that table's statement again.
class DV_HoSoDonHoanTat : public QWidget
{
    Q_OBJECT

public:
    ~DV_HoSoDonHoanTat() override;

    QSqlQueryModel *modelPhieuSC() const { return m_modelSC; }
    QSqlQueryModel *modelPhieuBanVt() const { return m_modelBan; }

public slots:
    void on_tableViewPhieuSC_doubleClicked(const QModelIndex &index);
    void on_tableViewPhieuBanVt_doubleClicked(const QModelIndex &index);

protected:
    explicit DV_HoSoDonHoanTat(QWidget *parent);

    // Builds the form, connects the slots and, when `run`, selects both
    // tables with `condition`; `columns` sets the headers, hides the keys
    // and sets the resize modes.
    void setUp(const QString &objectName, const QString &condition, bool columns, bool run = true);
    // What a double-click on a row does; `key` is column 0, `number` column 1.
    virtual void act(bool laPhieuSC, const QString &key, const QString &number) = 0;

    DV_HoSoDonHoanTatForm ui;

private:
    void refresh(bool laPhieuSC);
    void setUpColumns();

    bool m_columns = false;
    bool m_datCotSC = false;
    bool m_datCotBan = false;
    QSqlQueryModel *m_modelBan;
    QSqlQueryModel *m_modelSC;
};

#pragma once

#include "luoidanhmucmodel.h"

#include <QSqlTableModel>
#include <QWidget>

#include <memory>

class ComboboxChoMaSc;
class QAbstractItemDelegate;

namespace Ui {
class DanhMucMaSc;
}

// The repair-code catalogue: the table MA_SC in a grid, a row written when
// the user leaves it. "+" appends an empty row; the labour price basis
// (column 5) is chosen by name. Needs the administration right "adkd": without
// it the window says so and shows no row.
class DanhMucMaSc : public QWidget
{
    Q_OBJECT

public:
    explicit DanhMucMaSc(QWidget *parent = nullptr);
    ~DanhMucMaSc() override;

    bool duocPhep() const { return m_duocPhep; }
    QSqlTableModel *model() const { return m_model; }

private slots:
    void on_pushButtonThemMasc_clicked();

private:
    std::unique_ptr<Ui::DanhMucMaSc> ui;
    LuoiDanhMucModel<QSqlTableModel> *m_model;
    ComboboxChoMaSc *m_chonMap;
    QAbstractItemDelegate *m_hopKiem = nullptr;
    bool m_duocPhep;
};

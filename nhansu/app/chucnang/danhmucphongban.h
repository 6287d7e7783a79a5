#pragma once
#include <QDialog>
#include <QSqlQuery>
#include <memory>

class QSqlTableModel;

namespace Ui {
class DanhMucPhongBan;
}

// The departments catalogue: an add line and a grid whose edits OK writes.
class DanhMucPhongBan : public QDialog
{
    Q_OBJECT

public:
    explicit DanhMucPhongBan(QWidget *parent = nullptr);
    ~DanhMucPhongBan() override;

private slots:
    void on_pushButtonThemphongBan_clicked();
    void on_buttonBox_accepted();

private:
    QSqlQuery m_query;
    std::unique_ptr<Ui::DanhMucPhongBan> ui;
    QSqlTableModel *m_model;
};

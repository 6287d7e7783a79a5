#pragma once
#include <QDialog>
#include <QSqlQuery>
#include <memory>

class QSqlTableModel;

namespace Ui {
class DialogPhongBan;
}

// The departments with an add line; a new department gets the next "PB"
// key. Grid edits are written row by row.
class DialogPhongBan : public QDialog
{
    Q_OBJECT

public:
    explicit DialogPhongBan(QWidget *parent = nullptr);
    ~DialogPhongBan() override;

private slots:
    void on_pushButton_clicked();

private:
    QSqlQuery m_query;
    std::unique_ptr<Ui::DialogPhongBan> ui;
    QSqlTableModel *m_model;
};

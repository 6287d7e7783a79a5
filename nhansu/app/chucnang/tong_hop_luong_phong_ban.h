#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class tong_hop_luong_phong_ban;
}
class QSqlQueryModel;

// One row of totals over the pay slips of the period chosen in the combo
// (slips with a positive time pay only): head count, pay, days, allowances,
// bonuses, deductions, income tax and net pay. It only reads. Without the
// right "xemTinhLuong" it loads nothing.
class tong_hop_luong_phong_ban : public QDialog
{
    Q_OBJECT

public:
    explicit tong_hop_luong_phong_ban(QWidget *parent = nullptr);
    ~tong_hop_luong_phong_ban() override;

    QSqlQueryModel *tongHop() const { return m_tongHop; }

private slots:
    void on_comboBoxKy_currentIndexChanged(int row);

private:
    // Loads the totals of the period; false when the statement failed.
    bool napTongHop(int row, QString *loi);

    std::unique_ptr<Ui::tong_hop_luong_phong_ban> ui;
    QSqlQueryModel *m_tongHop = nullptr;
    QSqlQueryModel *m_ky = nullptr;
    bool m_duocXem = false;
};

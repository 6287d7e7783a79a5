#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class BaoCaoLuong;
}
class QSqlQueryModel;

// Read-only view of the pay slips of one period and one department, with the
// main pay figures (fourteen columns shown). A change of the period or of
// the department refreshes the grid. Without the right "xemTinhLuong" it
// loads nothing.
class BaoCaoLuong : public QWidget
{
    Q_OBJECT

public:
    explicit BaoCaoLuong(QWidget *parent = nullptr);
    ~BaoCaoLuong() override;

    QSqlQueryModel *danhSach() const { return m_danhSach; }

private slots:
    void on_comboBoxPhongBan_currentIndexChanged(int index);
    void on_comboBoxKy_currentIndexChanged(int index);

private:
    void datTieuDe();

    std::unique_ptr<Ui::BaoCaoLuong> ui;
    QSqlQueryModel *m_ky = nullptr;
    QSqlQueryModel *m_phongBan = nullptr;
    QSqlQueryModel *m_danhSach = nullptr;
    QString m_cauLenh;
    bool m_duocXem = false;
    bool m_coTieuDe = false;
};

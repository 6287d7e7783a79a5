#pragma once
#include <QPoint>
#include <QSqlQuery>
#include <QWidget>
#include <memory>

namespace Ui {
class FormChiTieuTrongKy;
}
class ChiTieu;
class QAction;
class QMenu;
class QSqlQueryModel;

// The expenses of a pay period: lists them, adds one (note, date, amount)
// and deletes one from the list's context menu.
class FormChiTieuTrongKy : public QWidget
{
    Q_OBJECT

public:
    explicit FormChiTieuTrongKy(int kyid, QWidget *parent = nullptr);
    ~FormChiTieuTrongKy() override;

    QSqlQueryModel *danhSach() const { return m_danhSach; }
    QAction *xoaAction() const { return m_xoaAction; }

public slots:
    void on_pushButtonThemGhiChu_clicked();
    void on_comboBox_currentIndexChanged(int row);
    void customMenuRequested(QPoint pos);
    void xoaGhiChu();

private:
    void napDanhSach(int kyid);

    std::unique_ptr<Ui::FormChiTieuTrongKy> ui;
    QSqlQueryModel *m_danhSach = nullptr;
    QSqlQueryModel *m_ky = nullptr;
    std::unique_ptr<ChiTieu> m_chiTieu;
    QSqlQuery m_query;
    QMenu *m_menu = nullptr;
    QAction *m_xoaAction = nullptr;
    int m_kyDanhSach = -1;
};

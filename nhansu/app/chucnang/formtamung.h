#pragma once
#include "phieuluong.h"

#include <QPoint>
#include <QSqlQuery>
#include <QWidget>
#include <memory>

namespace Ui {
class FormTamUng;
}
class QAction;
class QMenu;
class QSqlQueryModel;

// The salary advances of a pay period with their total: deletes one advance
// (by its row key) and imports advances from a workbook. Without the right
// "qlTamUng" it loads nothing and does nothing.
class FormTamUng : public QWidget
{
    Q_OBJECT

public:
    explicit FormTamUng(QWidget *parent = nullptr);
    ~FormTamUng() override;

    QSqlQueryModel *danhSach() const { return m_danhSach; }
    QAction *xoaAction() const { return m_xoaAction; }
    // Imports the sheet "TAMUNG" up to the end row (not included) into the
    // chosen period and tells the user what was skipped; no reload.
    KetQuaNhap nhapTuTep(const QString &tep, int dongCuoi);

public slots:
    void customMenuRequested(QPoint pos);
    void khi_action_xoa();
    void on_comboBox_currentIndexChanged(int index);
    void on_pushButton_importExcel_clicked();

private:
    void napDanhSach(int kyId);
    // The period total as the server formats it; false when it failed.
    bool tongTien(int kyId, QString *tong);

    std::unique_ptr<Ui::FormTamUng> ui;
    QSqlQueryModel *m_danhSach = nullptr;
    QSqlQueryModel *m_ky = nullptr;
    QAction *m_xoaAction = nullptr;
    QAction *m_khongChapNhanAction = nullptr;
    QAction *m_duyetAction = nullptr;
    QMenu *m_menu = nullptr;
    QSqlQuery m_query;
    int m_kyDanhSach = -1;
    bool m_duocXem = false;
};

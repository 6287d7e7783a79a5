#pragma once
#include "phieuluong.h"

#include <QDialog>
#include <QSqlQuery>
#include <memory>

namespace Ui {
class TamUngDot1Dialog;
}
class QSqlQueryModel;

// The first-instalment advances of a pay period with their total: clears the
// period after a confirmation and imports a workbook. Without the right
// "xemTinhLuong" it loads nothing and does nothing.
class TamUngDot1Dialog : public QDialog
{
    Q_OBJECT

public:
    explicit TamUngDot1Dialog(QWidget *parent = nullptr);
    ~TamUngDot1Dialog() override;

    QSqlQueryModel *danhSach() const { return m_danhSach; }
    // Imports the sheet "TAMUNGD1" up to the end row (not included) into the
    // chosen period and tells the user what was skipped; no reload.
    KetQuaNhap nhapTuTep(const QString &tep, int dongCuoi);

public slots:
    void on_comboBoxKy_currentIndexChanged(int index);
    void on_pushButton_clicked();
    void on_toolButton_clicked();
    void tinhTongTien(int kyId);

private:
    void napDanhSach(int kyId);

    std::unique_ptr<Ui::TamUngDot1Dialog> ui;
    QSqlQueryModel *m_danhSach = nullptr;
    QSqlQueryModel *m_ky = nullptr;
    QSqlQuery m_query;
    int m_kyDanhSach = -1;
    bool m_duocXem = false;
};

#pragma once
#include "phieuluong.h"

#include <QPoint>
#include <QVariantList>
#include <QWidget>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QMenu;
class QSqlQueryModel;
class QTableView;

// The common part of the bonus and holiday-bonus windows: the rows of the
// chosen period, for every department or one, with their total; deleting one
// employee's rows or the whole period; importing a workbook. The two windows
// differ only by the table, the slip operations and a few texts.
class FormThuongChung : public QWidget
{
    Q_OBJECT

public:
    ~FormThuongChung() override;

    QSqlQueryModel *danhSach() const { return m_danhSach; }
    QAction *xoaAction() const { return m_xoaAction; }
    // Imports the workbook up to the end row (not included) into the chosen
    // period and tells the user what was skipped. The list is not reloaded.
    KetQuaNhap nhapTuTep(const QString &tep, int dongCuoi);

public slots:
    void lamMoiTongTien();
    void on_pushButtonImport_clicked();
    void customMenuRequested(QPoint pos);
    void xoaItemThuong();
    void on_pushButtonXoaHet_clicked();
    void on_checkBox_clicked();
    void on_pushButtonLamMoi_clicked();

protected:
    enum class Loai { Thuong, ThuongLe };
    FormThuongChung(Loai loai, QWidget *parent);
    // Called by the window once its form is built.
    void khoiTao(int kyId, bool duocXem);

private:
    int kyDangChon() const;
    void napDanhSach(const QString &dieuKien, const QVariantList &giaTri);
    void chayLaiDanhSach();

    Loai m_loai;
    bool m_duocXem = false;
    QComboBox *m_comboKy = nullptr;
    QComboBox *m_comboPhongBan = nullptr;
    QCheckBox *m_tatCa = nullptr;
    QTableView *m_bang = nullptr;
    QDoubleSpinBox *m_tong = nullptr;
    QSqlQueryModel *m_ky = nullptr;
    QSqlQueryModel *m_danhSach = nullptr;
    QSqlQueryModel *m_phongBan = nullptr;
    QString m_cauLenhGoc;
    QString m_cauLenh;
    QVariantList m_giaTri;
    std::unique_ptr<QMenu> m_menu;
    QAction *m_xoaAction = nullptr;
};

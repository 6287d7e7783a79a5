#pragma once
#include "hoso.h"
#include "kytuyennhanvien.h"

#include <QModelIndex>
#include <QSqlQuery>
#include <QString>
#include <QWidget>
#include <memory>

class QAction;
class QKeyEvent;
class QMenu;
class QSqlQueryModel;
class QSqlTableModel;

namespace Ui {
class FormTuyenNhanVien;
}

// The recruitment window: recruitment periods, the applicant files of the
// chosen period (an editable grid written by "Lưu thay đổi"), the entry of a
// new file, the quick hire and the list of employees hired in the period.
// Opens only for a user with the right "qlTuyenNV".
class FormTuyenNhanVien : public QWidget
{
    Q_OBJECT

public:
    explicit FormTuyenNhanVien(QWidget *parent = nullptr);
    ~FormTuyenNhanVien() override;

    // False when the user lacks the right (nothing was loaded) or when what
    // it opens on could not be read (said once): the opener does not show
    // the window.
    bool duocMo() const { return m_duocMo; }

private slots:
    void on_pushButtonThemKy_clicked();
    void on_comboBoxDiaChiNVTP_currentIndexChanged(int index);
    void on_pushButton_clicked();
    void on_toolButtonThemChucVu_clicked();
    void selectChucVU();
    void tuyenNhanhNhanVien();
    void customMenuRequested(const QPoint &pos);
    void moFormTuyenNhanVien(bool);
    void moFormMoThanhLyHD(bool);
    void selectHoSo();
    void on_comboBoxky_currentIndexChanged(int index);
    void on_pushButtonDanhSachDuocTuyen_clicked();
    void xoaHoSo();
    void on_tableViewHoso_doubleClicked(const QModelIndex &index);
    void on_pushButtonClear_clicked();
    void on_comboBoxDiaChiNVQH_currentIndexChanged(int index);
    void on_pushButton_2_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Whether the slot may act: the user holds "qlTuyenNV" and the window
    // opened. Refuses with a box otherwise (viec names the work).
    bool duocLam(const QString &viec);
    void themHoSoMoi();
    // The applicant-file filter of the period in the given row of the
    // periods model, the key bound through the driver's formatting.
    void datBoLoc(int row);
    QString khoaKy(int row) const;
    // Before the grid is reloaded: with unsaved edits, asks whether to save
    // them first (truoc: "đổi kỳ tuyển", ...). False when the user stays (or
    // the save failed, which is told); the edits are then kept.
    bool xuLyThayDoiChuaLuu(const QString &truoc);

    std::unique_ptr<Ui::FormTuyenNhanVien> ui;
    std::unique_ptr<KyTuyenNhanVien> m_ky;
    std::unique_ptr<HoSo> m_hoSo;
    QSqlQueryModel *m_kyModel = nullptr;
    QSqlTableModel *m_hoSoModel = nullptr;
    QSqlQueryModel *m_chucVuModel = nullptr;
    QSqlQueryModel *m_tinhModel = nullptr;
    QSqlQuery m_query;
    QMenu *m_menu = nullptr;
    QAction *m_tuyen = nullptr;
    QAction *m_xoa = nullptr;
    QAction *m_inDanhGia = nullptr;
    int m_kyHienTai = -1;
    bool m_duocMo = false;
};

#pragma once
#include <QModelIndex>
#include <QSqlQuery>
#include <QVariantList>
#include <QWidget>
#include <memory>

namespace Ui {
class FormChamCong;
}
class ChamCong;
class PhieuLuong;
class QAction;
class QConditionalDecorationProxyModel;
class QMenu;
class QSqlQueryModel;

// The attendance of one pay period and one department: starts the period's
// rows ("Xử lý thô"), imports and exports the workbooks, opens an employee's
// days for correction, deletes rows, shows the remaining leave and prints the
// rice-voucher and lunch lists.
class FormChamCong : public QWidget
{
    Q_OBJECT

public:
    explicit FormChamCong(QWidget *parent = nullptr);
    ~FormChamCong() override;

    // The import of a chosen workbook (after the file dialog), ending with
    // its summary.
    void nhapTuFile(const QString &tenFile);
    // The detailed export into tenFile, for the departments phongBanXuat().
    void xuatFile(const QString &tenFile);
    // 99999 (all departments) with the pay right, else the selected department.
    QString phongBanXuat() const;

    QAction *xoaAction() const { return m_xoaAction; }
    QSqlQueryModel *danhSach() const { return m_danhSach; }

private slots:
    void on_pushButtonExcelImport_clicked();
    void on_pushButtonXuLyTho_clicked();
    void on_pushButtonSetKyHieu_clicked();
    void ketThucTienTrinh();
    void resetProcessbar();
    void on_pushButtonlamMoi_clicked();
    void on_comboBoxKy_currentIndexChanged(int index);
    void customMenuRequestedBHXH(QPoint pos);
    void xoaCong();
    void on_comboBoxPhongBan_currentIndexChanged(int index);
    void on_checkBoxTheoPhong_toggled(bool checked);
    void on_tableViewdanhSach_doubleClicked(const QModelIndex &index);
    void on_pushButtonExportChiTiet_clicked();
    void on_pushButtonXemNgayNghi_clicked();
    void on_pushButtonXoaDuLieuChamCong_clicked();
    void on_pushButtonInDanhSachGao_clicked();
    void on_pushButtonIndanHCOm_clicked();

private:
    int kyDangChon() const;
    QString phongBanDangChon() const;
    // Loads the list for the selected period and department.
    void napDanhSach();
    void datTieuDe();
    // "Xử lý thô", "Xóa" and "Xóa DL" start or remove a period's rows: only
    // from the current period on, and only where the lock is open. Refuses
    // with the box "Đã chốt" otherwise.
    bool yeuCauKyConMo(int ky);
    // Enables those three by the period rule, the lock and the user's right
    // to the selected department.
    void capNhatTrangThai();

    std::unique_ptr<Ui::FormChamCong> ui;
    std::unique_ptr<ChamCong> m_chamCong;
    std::unique_ptr<PhieuLuong> m_phieuLuong;
    std::unique_ptr<QMenu> m_menu;
    QSqlQueryModel *m_ky = nullptr;
    QSqlQueryModel *m_danhSach = nullptr;
    QAction *m_xoaAction = nullptr;
    QConditionalDecorationProxyModel *m_den = nullptr;
    QSqlQuery m_query;
    int m_dongKy = 0;
    bool m_quyenLuong = false;
};

#pragma once
#include <QModelIndex>
#include <QPoint>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <memory>

namespace Ui {
class FormQuanLyLuong;
}
class PhieuLuong;
class QAction;
class QMenu;
class CustomProxyModel;
class QSqlQueryModel;
class QStandardItemModel;

// One cause of a failed batch step and the employees it hit: the cause once,
// the count, and the names (past a screenful only counted).
QString danhSachLoiTinhLuong(const QString &nguyenNhan, const QStringList &nhanVien);

// The pay slips of one pay period: lists them by department with four
// totals, computes the missing slips of the whole firm, recomputes or deletes
// one slip, deletes a department's slips and opens a slip for adjustment.
// Without the right "xemTinhLuong" it loads nothing and does nothing.
class FormQuanLyLuong : public QWidget
{
    Q_OBJECT

public:
    explicit FormQuanLyLuong(QWidget *parent = nullptr);
    ~FormQuanLyLuong() override;

    QSqlQueryModel *danhSach() const { return m_danhSach; }
    QAction *tinhLaiAction() const { return m_tinhLaiAction; }
    QAction *xoaAction() const { return m_xoaAction; }

public slots:
    void on_pushButtonTinhLaiLuong_clicked();
    void on_comboBoxPhongBan_currentIndexChanged(int index);
    void on_comboBoxKy_currentIndexChanged(int index);
    void customMenuRequested(QPoint pos);
    void xoaMotPhieuLuong();
    void ketThucTienTrinh();
    void resetProcessbar();
    void on_pushButtonLamMoi_clicked();
    void on_tableView_doubleClicked(const QModelIndex &index);
    void tinhLai();
    void BuildHeaderModel(QStandardItemModel &model);
    void BuildDataModel(QStandardItemModel &model);
    void on_pushButtonDLTRongThangDLTRongThang_clicked();
    void layTongLuong(const QString &pbid);

    // The period's prints, exports, bonus import and expenses.
    void on_toolButtonImportKK_clicked();
    void on_pushButtonInPhieuLuong_clicked();
    void on_pushButtonBaoCaoKimChiLuong_clicked();
    void on_pushButtonTraLuongQuaTK_clicked();
    void inPhieuXacNhan();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButtonChiTieu_clicked();
    void on_pushButtonDSNhanPhieuGao_clicked();
    void inDanhSachCom_triggered();
    void inChiTietBaoHiem();
    void exportExcelPC_triggered();
    void on_pushButtonExportLuong_clicked();
    void on_toolButton_clicked();
    void exportChiTietBaoHiem();
    void exportTraLuongTk();
    void inTraluongTk();

private:
    int kyDangChon() const;
    QString dienGiaiKy() const;
    QString phongBanDangChon() const;
    QString nhanVienDangChon() const;
    // Runs the grid query for the period and department (nothing without a
    // period); "Làm mới" runs it again with the same keys.
    void napDanhSach(int kyId, const QString &phongBanId);
    void chayLaiDanhSach();
    void datTieuDe();
    // Deletes the selected slip; false (after its box) when it failed.
    bool xoaPhieu();
    // After a batch run: the grid and totals again, then the progress bar.
    void hienKetQuaTinh();
    // The period for a print or export; -1 (nothing to do) without the
    // right or a selected period.
    int kyDeXuat() const;
    // The save dialog's name (empty when cancelled); a workbook that was not
    // written to a chosen file is reported.
    QString chonTepLuu(const char *boLoc);
    void baoLoiXuat(bool daGhi, const QString &tenFile);

    std::unique_ptr<Ui::FormQuanLyLuong> ui;
    QSqlQueryModel *m_ky = nullptr;
    QSqlQueryModel *m_phongBan = nullptr;
    QSqlQueryModel *m_danhSach = nullptr;
    // What the grid shows of m_danhSach: amounts and counts right-aligned.
    CustomProxyModel *m_hienThi = nullptr;
    QString m_cauLenh;
    QVariantList m_giaTriLoc;
    bool m_coLoc = false;
    bool m_coTieuDe = false;
    QSqlQuery m_query;
    std::unique_ptr<PhieuLuong> m_phieuLuong;
    std::unique_ptr<QMenu> m_menu;
    QAction *m_tinhLaiAction = nullptr;
    QAction *m_xoaAction = nullptr;
    QAction *m_inPhieuXacNhanAction = nullptr;
    QMenu *m_menuCom = nullptr;
    QMenu *m_menuBaoHiem = nullptr;
    QMenu *m_menuTraLuong = nullptr;
    bool m_duocXem = false;
};

// Reads the sheet "Sheet1" of "c:file.xlsx" through the Excel ODBC driver
// into the debug output (docExcelQuaOdbc); nothing of the desk calls it.
void docExcelODBC();

#pragma once

#include "dockhimo.h"

#include <QDialog>
#include <QSqlRecord>
#include <QVariant>

#include <memory>

struct TongTienDichVu;
class ComboboxDelegate;
class QDoubleSpinBox;
class ServiceLineModel;
class PhieuBaoGia;
class PhieuSC;
class PendingTables;
class QAction;
class QMenu;
class QSqlTableModel;
class QTableView;
class RichTextDelegate;
class TabCldDongModelSC;
class TabCldModelSC;
class TabVTPTGCModelSC;
class TabVtDSModelSC;
class TaiKhoan;

namespace Ui {
class DV_PhieuSC;
}

// The repair-order dialog: one order, its header and six tabs of lines,
// written to the database by the save button.
class DV_PhieuSC : public QDialog
{
    Q_OBJECT

public:
    // An empty key makes a new order; any other key loads that order.
    explicit DV_PhieuSC(const QString &maPhieuUuid, QWidget *parent = nullptr);
    DV_PhieuSC(PhieuBaoGia *baoGia, QWidget *parent = nullptr);
    ~DV_PhieuSC() override;

    virtual void setFilters(bool select);
    virtual void setTables();
    virtual QString maPhieu();
    // The order in the dialog.
    PhieuSC *phieu() const { return m_phieu.get(); }
    virtual void taoPhieuMoi();
    virtual bool loadTheoSoPhieu(const QString &soPhieu);
    virtual bool loadTheoID(const QString &maPhieuUuid);

    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void customMenuVtptRequested(QPoint pos);
    void customMenuCldRequested(QPoint pos);
    void customMenuCldDongtRequested(QPoint pos);
    void customMenuVtdRequested(QPoint pos);
    void customMenuCldSonRequested(QPoint pos);
    void customMenuVtsRequested(QPoint pos);
    void clickXoaVtpt();
    void clickXoaCld();
    void clickXoaCldDong();
    void clickXoaVtd();
    void clickXoaCldSon();
    void clickXoaVts();
    void onRecordSelected(QSqlRecord record);
    void on_toolButtonInsert_clicked();
    void on_pushButtonUpdate_clicked();
    void on_toolButtonThemCongLd_clicked();
    void on_toolButtonThemVts_clicked();
    void on_toolButtonThemCldDong_clicked();
    void on_toolButtonThemVtd_clicked();
    void on_toolButtonTimBienSo_clicked();
    bool khiChonXeSC(QString bienSo);
    void on_toolButtonThemCldSon_clicked();
    void on_tabWidget_destroyed();
    void tongTien(int);
    void on_checkBoxCoChihoaHong_toggled(bool checked);
    void on_DV_PhieuSC_accepted();
    void on_lineEditSoPhieu_returnPressed();
    void on_lineEditBienSoXe_returnPressed();
    void on_pushButtonHoanTat_clicked();
    void nhanDuLieuVtptID(QVariant vtptId);
    void nhanDuLieuVtptDong(QVariant vtptId);
    void nhanDuLieuVtptSon(QVariant vtptId);
    void inPhieuDeNghiXuatVTPT();
    void inPhieuSC();
    void inDuToanSC();
    void inPhieuQuyetToan();

private:
    // The figures of the lines the tabs hold now (each tab's sum in tien).
    TongTienDichVu tinhTong(qint64 (&tien)[6]);
    // Shows a stored order just loaded (false for none); one found by its
    // number (theoSo) may be saved again at once.
    bool hienPhieuDaLuu(std::unique_ptr<PhieuSC> phieu, bool theoSo);
    void khoiTao();
    void hienThiPhieu();
    // After a load: the figures once, and the stored commission shown.
    void hienThiHoaHong();
    // The save of the save button: the header and every tab stored in one
    // transaction (true), or nothing and the clerk told which part failed.
    bool luuPhieu();
    QDoubleSpinBox *truongTong(int tab) const;
    ServiceLineModel *lineModel(int tab) const;
    void moMenu(int tab, const QPoint &pos);
    void xoaDong(int tab, int kiemTra);
    void themDong(int tab);
    void nhanVtpt(int tab, const QVariant &vtptId);
    QTableView *view(int tab) const;
    QSqlTableModel *model(int tab) const;

    std::unique_ptr<Ui::DV_PhieuSC> ui;
    // The lists, the tabs' columns and the new number read as it opened.
    DocKhiMo m_docKhiMo;
    std::unique_ptr<TaiKhoan> m_taiKhoan;
    std::unique_ptr<PhieuSC> m_phieu;
    std::unique_ptr<QSqlTableModel> m_maSC, m_congLD, m_toSC, m_dinhMucDS, m_loaiCV;
    std::unique_ptr<TabVTPTGCModelSC> m_vtpt;
    std::unique_ptr<TabCldModelSC> m_cld;
    std::unique_ptr<TabCldDongModelSC> m_cldDong, m_cldSon;
    std::unique_ptr<TabVtDSModelSC> m_vtd, m_vts;
    // The six tabs' pending lines, put back when a save is rolled back.
    std::unique_ptr<PendingTables> m_cho;
    std::unique_ptr<ComboboxDelegate> m_maScDelegate, m_maScDsDelegate, m_toScDelegate;
    std::unique_ptr<RichTextDelegate> m_congLdDelegate, m_dinhMucDelegate;
    QMenu *m_menus[7] = {};
    // Per tab, the row under the pointer when its menu opened (-1: none).
    int m_dongMenu[6] = {-1, -1, -1, -1, -1, -1};
    std::unique_ptr<QAction> m_xoa[6];
    std::unique_ptr<QAction> m_in[5];
    bool m_daLuu = false;
    // False after a failed load by key until a lookup by number loads an order.
    bool m_coTheLuu = true;
    // The order is completed (loaded so, or completed here): the dialog
    // saves nothing more of it.
    bool m_daHoanTat = false;
    qint64 m_tongTien = 0;
    qint64 m_giaVon = 0;
};

#pragma once

#include "dockhimo.h"

#include <QDialog>
#include <QSqlRecord>
#include <QVariant>

#include <memory>

struct TongTienDichVu;
class PendingTables;
class PhieuBanVT;
class PhieuBaoGia;
class QAction;
class QMenu;
class QSqlTableModel;
class RichTextDelegate;
class TabVTPTGCModelPBVT;
class TaiKhoan;

namespace Ui {
class DV_PhieuBanVT;
}

// The parts-sale order dialog: one order, its customer and vehicle, one tab
// of parts lines, the commission for the customer, completion and prints.
// Nothing is written until the save button.
class DV_PhieuBanVT : public QDialog
{
    Q_OBJECT

public:
    // An empty key makes a new order; any other key loads that order.
    explicit DV_PhieuBanVT(const QString &maPhieuUuid, QWidget *parent = nullptr);
    // A new order from a service quotation's header and parts lines; the
    // quotation stays the caller's and is not changed.
    DV_PhieuBanVT(PhieuBaoGia *baoGia, QWidget *parent = nullptr);
    ~DV_PhieuBanVT() override;

    virtual void setFilters(bool select);
    virtual void setTables();
    virtual QString maPhieu();
    // The order in the dialog.
    PhieuBanVT *phieu() const { return m_phieu.get(); }
    virtual void taoPhieuMoi();
    virtual bool loadTheoSoPhieu(const QString &soPhieu);
    virtual bool loadTheoID(const QString &maPhieuUuid);

    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void customMenuVtptRequested(QPoint pos);
    void clickXoaVtpt();
    void clickXoaCld();
    void clickXoaCldDong();
    void clickXoaVtd();
    void clickXoaCldSon();
    void clickXoaVts();
    void onRecordSelected(QSqlRecord record);
    void on_toolButtonInsert_clicked();
    void on_pushButtonUpdate_clicked();
    void on_toolButtonTimBienSo_clicked();
    bool khiChonXeSC(QString bienSo);
    void on_toolButtonThemCldSon_clicked();
    void on_tabWidget_destroyed();
    void on_DV_PhieuBanVT_accepted();
    void on_lineEditMaKh_returnPressed();
    void tongTien(int);
    void on_checkBoxCoChihoaHong_toggled(bool checked);
    void on_pushButtonChuyenhToPhieuSC_clicked();
    void on_lineEditSoPhieu_returnPressed();
    void on_lineEditBienSoXe_returnPressed();
    void loadTuMaKhachHang(QVariant khId);
    void on_pushButtonHoanThanh_clicked();
    void on_actionBang_du_toan_pt_triggered();
    void on_actionPhieu_ban_PT_triggered();
    void nhanDuLieuVtptID(QVariant vtptId);

private:
    // The figures of the lines the grid holds now.
    TongTienDichVu tinhTong();
    // Shows a stored order just loaded (false for none); one found by its
    // number (theoSo) may be saved again at once.
    bool hienPhieuDaLuu(std::unique_ptr<PhieuBanVT> phieu, bool theoSo);
    void khoiTao();
    void hienThiPhieu();
    // After a load: the figures once, and the stored commission shown.
    void hienThiHoaHong();
    // The save of the save button: the header and its lines stored in one
    // transaction (true), or nothing and the clerk told which part failed.
    bool luuPhieu();
    void themDong();
    void moTimKhachHang();

    std::unique_ptr<Ui::DV_PhieuBanVT> ui;
    // The part list, the lines' columns and the new number read as it opened.
    DocKhiMo m_docKhiMo;
    std::unique_ptr<TaiKhoan> m_taiKhoan;
    std::unique_ptr<QSqlTableModel> m_danhMucVtpt;
    std::unique_ptr<PhieuBanVT> m_phieu;
    std::unique_ptr<TabVTPTGCModelPBVT> m_vtpt;
    // The lines' pending edits, put back when a save is rolled back.
    std::unique_ptr<PendingTables> m_cho;
    std::unique_ptr<RichTextDelegate> m_vtptDelegate;
    QMenu *m_menuDong = nullptr;
    QMenu *m_menuIn = nullptr;
    QAction *m_xoa = nullptr;
    // The row under the pointer when the row menu opened (-1: none).
    int m_dongMenu = -1;
    bool m_daLuu = false;
    // False after a failed load by key until a lookup by number loads an order.
    bool m_coTheLuu = true;
    // The order is completed (loaded so, or completed here): the dialog
    // writes nothing of it any more.
    bool m_daHoanTat = false;
    qint64 m_tongTien = 0;
    qint64 m_giaVon = 0;
};

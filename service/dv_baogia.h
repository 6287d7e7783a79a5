#pragma once

#include "dockhimo.h"

#include <QDialog>
#include <QSqlRecord>

#include <memory>

struct TongTienDichVu;
class ComboboxDelegate;
class PendingTables;
class PhieuBaoGia;
class QAction;
class QMenu;
class QSqlTableModel;
class QTableView;
class RichTextDelegate;
class TaiKhoan;

namespace Ui {
class DV_BaoGia;
}

// The service quotation dialog: the vehicle and its customer, the job, six
// tabs of priced lines, totals and the customer's commission; saved in one
// transaction, printed, and turned into a repair order or a parts sale.
class DV_BaoGia : public QDialog
{
    Q_OBJECT

public:
    // An empty key makes a new quotation; any other key loads that quotation.
    explicit DV_BaoGia(const QString &maPhieuUuid, QWidget *parent = nullptr);
    ~DV_BaoGia() override;

    virtual QString maPhieu();
    virtual void taoPhieuMoi();
    virtual bool loadTheoSoPhieu(const QString &soPhieu);
    virtual bool loadTheoMaPhieu(const QString &maPhieuUuid);

    void hienThiPhieu();
    PhieuBaoGia *phieu() const { return phieuBaoGia.get(); }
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
    void on_toolButtonThemCongLd_clicked();
    void on_toolButtonThemCldDong_clicked();
    void on_toolButtonThemVtd_clicked();
    void on_toolButtonThemCldSon_clicked();
    void on_toolButtonThemVts_clicked();
    void on_pushButtonUpdate_clicked();
    void on_toolButtonTimBienSo_clicked();
    bool khiChonXeSC(QString bienSo);
    void on_tabWidget_destroyed();
    void tongTien(int);
    void on_checkBoxCoChihoaHong_toggled(bool checked);
    void on_DV_BaoGia_accepted();
    void on_pushButtonChuyenhToPhieuSC_clicked();
    void on_lineEditSoPhieu_returnPressed();
    void on_lineEditBienSoXe_returnPressed();
    void on_pushButton_3_clicked();
    void on_actionPhieu_bao_gia_triggered();

private:
    // The figures of the lines the tabs hold now: each tab's sum in tien
    // (parts, labour, body work, paint, body materials, paint materials).
    TongTienDichVu tinhTong(qint64 (&tien)[6]);
    bool napPhieu(const QString &cot, const QString &giaTri);
    void choPhepLuu(bool coThe);
    void hienNgayMuaXe();
    void themDong(int tab);
    void moMenu(int tab, const QPoint &pos);
    void xoaDong(int tab);
    QTableView *view(int tab) const;
    QSqlTableModel *model(int tab) const;

    std::unique_ptr<Ui::DV_BaoGia> ui;
    // The lists, the tabs' columns and the new number read as it opened.
    DocKhiMo m_docKhiMo;
    std::unique_ptr<TaiKhoan> taiKhoan;
    // Catalogues, delegates, menus and actions are the dialog's children.
    QSqlTableModel *m_maSC = nullptr, *m_vtpt = nullptr, *m_congLD = nullptr, *m_toSC = nullptr,
                   *m_dinhMucDS = nullptr, *m_loaiCV = nullptr;
    RichTextDelegate *m_vtptDelegate = nullptr, *m_congLdDelegate = nullptr, *m_dinhMucDelegate = nullptr,
                     *m_loaiCvDelegate = nullptr;
    ComboboxDelegate *m_maScDelegate = nullptr, *m_maScDsDelegate = nullptr, *m_toScDelegate = nullptr;
    std::unique_ptr<PhieuBaoGia> phieuBaoGia;
    // The six tabs' pending lines, put back when a save is rolled back.
    std::unique_ptr<PendingTables> m_cho;
    QMenu *m_menus[6] = {};
    QMenu *m_menuIn = nullptr;
    QAction *m_xoa[6] = {};
    bool daLuu = false;
    // False after a failed load by key, until a lookup by number loads one.
    bool m_coTheLuu = true;
    qint64 tongTienPhieu = 0;
    qint64 tongGiaVonPhieu = 0;
};

#ifndef KD_FORMBAOGIA_H
#define KD_FORMBAOGIA_H

#include "pendingrows.h"

#include <QDialog>
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <memory>

class BangBaoGia;
class CustomProxyModel;
class KhachHang;
class QAction;
class QMenu;

namespace Ui {
class kd_FormBaogia;
}

// The quotation form: a customer's quotation with its vehicle lines (added
// and edited through the vehicle-line picker) and attached accessories,
// saved in one transaction, printed and turned into a price proposal.
//
// The dialog's result is Accepted once a save of this session has been
// committed, however the dialog is then closed; the customer windows use it
// to move the customer's last contact date.
class kd_FormBaogia : public QDialog
{
    Q_OBJECT
public:
    // New quotation started from the contact entry `tiepXucID` of a customer.
    kd_FormBaogia(const QString &tiepXucID, KhachHang *khachHang, QWidget *parent = nullptr);
    // Stored quotation.
    kd_FormBaogia(const QString &baoGiaID, QWidget *parent = nullptr);
    ~kd_FormBaogia() override;

    // Saves header, accessories, the contact entry's quotation key (first
    // save) and every line with its body components in one transaction. On
    // any failure everything is rolled back, the user is told, and the
    // pending changes are kept so that the next save writes them again.
    bool luuBaoGia();
    // Writes the quotation in one transaction; false, with the text of the
    // box to show, when nothing was written (or whether it was is unknown).
    bool ghiBaoGia(QString *thongBao);
    // Re-reads the lines when the argument is true.
    void taiLaiChiTiet(bool taiLai);

    QString tiepXucId() const { return m_tiepXucID; }
    QString baoGiaId() const { return m_soBaoGia; }
    BangBaoGia *baoGia() const { return bangBaoGia.get(); }
    bool daLuu() const { return m_daLuu; }

    void done(int r) override;

public slots:
    void on_pushButtonChuyenThanhHopDong_clicked();
    void on_tableViewChiTietHang_doubleClicked(const QModelIndex &index);
    void on_toolButton_clicked();
    void on_pushButton_capNhat_clicked();
    void customMenuRequested(QPoint pos);
    void customMenuRequestedPK(QPoint pos);
    void xoaMotChiiet();
    void xoaMotCtPk();
    void on_toolButtonBangBaoGiaKemChiTIetPhuKien_clicked();
    void on_pushButton_In_clicked();
    void on_pushButtonThoat_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void khoiTaoBang();
    void anCot();
    void dienKhachHang(const KhachHang &khachHang);
    // Another number for a quotation not stored yet, carried into its
    // lines, components and accessories.
    void doiSoBaoGia(const QString &soMoi);
    // Before anything is written: a save whose answer was lost is known
    // stored or not (false, said to the clerk, while the server cannot
    // tell); stored, the quotation and the lines it inserted are stored ones.
    // A write alone asked for again (`cungViec`, its OwedWrite::same) while
    // its outcome is owed: *cungDoc says what it was found, and it is not
    // told apart.
    bool xongLanLuuTruoc(const QString &cungViec = QString(), SaveJournal::Outcome *cungDoc = nullptr);
    // The grids a save writes, for what it owes them.
    void datBangCho();
    static QString tieuDeLoiLuu();
    void moChonXe(int row);

    std::unique_ptr<Ui::kd_FormBaogia> ui;
    std::unique_ptr<BangBaoGia> bangBaoGia;
    QString m_tiepXucID;
    QString m_soBaoGia;
    bool m_daLuu = false;
    bool m_coLuuThanhCong = false;
    bool m_soDaDoi = false;
    // What the saves owe the grids and one another (a save whose answer
    // was lost).
    PendingTables m_cho{QStringLiteral("BANG_BAO_GIA"), QStringLiteral("BAOGIAID")};
    // The clerk chose not to save on closing: his edits are not asked about
    // again as the window goes (what is owed is read and told all the same).
    bool m_boThayDoi = false;
    QMenu *m_menuChiTiet = nullptr;
    QMenu *m_menuPhuKien = nullptr;
    QAction *m_xoaChiTiet = nullptr;
    QAction *m_xoaPhuKien = nullptr;
    CustomProxyModel *m_proxyChiTiet = nullptr;
    CustomProxyModel *m_proxyPhuKien = nullptr;
};

#endif

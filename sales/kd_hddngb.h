#ifndef KD_HDDNGB_H
#define KD_HDDNGB_H

#include "hopdongthanhtoan.h"
#include "pendingrows.h"

#include <QDialog>
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <QVariantHash>
#include <memory>

class BangBaoGia;
class CustomProxyModel;
class HDDNGB;
class HDDNGBHoaHong;
class QAction;
class QCloseEvent;
class QMenu;
class QSqlTableModel;

namespace Ui {
class KD_HDDNGB;
}

// The price-proposal dialog: the customer and contact, the payment kind and
// bank, the number and dates, the vehicle lines with their bodies, the
// attached items, the commission rows and free notes. It owns one proposal
// record; everything stays in memory until the save writes the whole
// proposal in one transaction (deleting a vehicle line from the row menu is
// the one immediate write).
class KD_HDDNGB : public QDialog
{
    Q_OBJECT

public:
    // A new proposal for the customer KHID, made from the quotation when one
    // is given (loaded with its lines), else empty.
    KD_HDDNGB(const QString &KHID, BangBaoGia *baoGia, QWidget *parent);
    // The stored proposal with that number.
    explicit KD_HDDNGB(const QString &DENGHIGIABANID, QWidget *parent = nullptr);
    ~KD_HDDNGB() override;

    // Writes the proposal row, its attached items, vehicle lines (with their
    // body components) and commission rows in one transaction. True when it
    // was committed; after a rollback every pending change is kept so that
    // the next save writes it all again. Shows its own messages.
    bool luuDeNghi();

    // The proposal record (its lines and models) and whether its row exists.
    HDDNGB *deNghi() const { return deNghiGiaBan.get(); }
    bool daLuuDeNghi() const { return daLuu; }

    void done(int r) override;

public slots:
    void on_tableViewChiTietHang_doubleClicked(const QModelIndex &index);
    void on_toolButton_clicked();
    void on_pushButton_capNhat_clicked();
    void customMenuRequested(const QPoint &pos);
    void xoaMotChiiet();
    void on_toolButtonBangBaoGiaKemChiTIetPhuKien_clicked();
    void on_pushButton_In_clicked();
    void on_pushButtonThoat_clicked();
    void on_comboBox_currentIndexChanged(int index);
    void chon_nguoi_moiGioi(const HDDNGBHoaHong &value);
    void on_toolButtonChonChiHoaHong_clicked();
    void inDeNghiGiaBan();
    void on_tableViewChiTietHang_clicked(const QModelIndex &index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void khoiTao();
    // Refuses the dialog unless the banks and the attached-item and
    // commission tables were read as it opened: true when they were.
    bool docDuDanhMuc();
    void lamMoiChiTiet(bool taiLai);
    void hienThiDeNghi();
    void anCotPhuKien();
    // Form fields into the record (what every save writes).
    void chepFormVaoDeNghi();
    // Gives a new proposal another number: the record, its lines (keys and
    // body components), the attached items and commission rows follow.
    void doiSoDeNghi(const QString &soMoi);
    // UPDATE of the columns this dialog edits, by the key it was opened
    // with; the contract columns of the row are left as they are.
    bool capNhatDongDeNghi(QString *loi);
    // Before a save's transaction: what the save does with the stored
    // contract's payment clause when it changes the payment kind. A clause
    // edited by hand is made again only once the clerk agrees: false (the
    // clerk said no, or the row could not be read, told in a box) when the
    // save must not go on.
    bool xetDieuKhoanThanhToan();
    // A stored proposal that holds what it was read or last stored with, and
    // whose lines and tables hold nothing pending: a save has nothing to
    // send (after xongLanLuuTruoc, which names the grids).
    bool khongCoGiDeGhi() const;
    // A vehicle line or an attached item waits to be written: the save
    // works out the stored total again.
    bool dongHoacDinhKemDoi() const;
    // Before a save: one whose answer was lost is known stored or not
    // (false, said to the clerk, while the server cannot tell); stored, the
    // proposal and the lines it inserted are stored ones.
    bool xongLanLuuTruoc();
    // The grids a save writes, for what it owes them.
    void datBangCho();
    // The title and the beginning of the box of a save that stored nothing.
    static QString tieuDeLoiLuu();
    QString dauLoiLuu() const;
    // A contract save from this dialog stored these columns (changed): those
    // this dialog writes too are taken over into the record and the fields,
    // except a field the clerk typed into since the dialog last read or
    // stored the proposal (kept, and named in m_hopDongKhac).
    void nhanCotHopDong(const QVariantHash &cot);

    std::unique_ptr<Ui::KD_HDDNGB> ui;
    std::unique_ptr<HDDNGB> deNghiGiaBan;
    QString soDeNghi;
    QString khId;
    bool daLuu = false;
    // What the saves owe the grids and one another (a save whose answer
    // was lost).
    PendingTables m_cho{QStringLiteral("HD_DNGB"), QStringLiteral("DENGHIGIABANID")};
    // The clerk chose not to save on closing: his edits are not asked about
    // again as the window goes (what is owed is read and told all the same).
    bool m_boThayDoi = false;
    // What the save under way does with the contract's payment clause: the
    // clause as stored when it is made again, and what the clerk is told
    // with the save's own message once it is stored.
    HopDongThanhToan::DieuKhoanKhiDoiHinhThuc m_dieuKhoan;
    QString m_dieuKhoanCu;
    QString m_ghiChuLuu;
    // The fields whose typed value a stored contract holds otherwise, each
    // with both values: the next save is refused once, saying so.
    QStringList m_hopDongKhac;
    QMenu *menuChiTiet = nullptr;
    QAction *actionXoa = nullptr;
    QAction *actionInDeNghi = nullptr;
    CustomProxyModel *proxyChiTietDinhKem = nullptr;
    CustomProxyModel *proxyChiTietXe = nullptr;
    CustomProxyModel *proxyHoaHong = nullptr;
    QSqlTableModel *modelNganHang = nullptr;
    QSqlTableModel *modelNguonNganHang = nullptr;
};

#endif

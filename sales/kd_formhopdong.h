#ifndef KD_FORMHOPDONG_H
#define KD_FORMHOPDONG_H

#include "pendingrows.h"

#include <QDialog>
#include <QString>
#include <QVariantHash>
#include <memory>

class CustomProxyModel;
class HDDNGB;
class QSqlQueryModel;
class QSqlTableModel;

namespace Ui {
class KD_FormHopDong;
}

// The sales contract of a saved price proposal: the same HD_DNGB row, completed
// with the two parties, the seller's representative, three instalments, the
// payment clause, the contract dates and the delivery text. A save writes
// the contract's own columns alone (cotHopDong), as a write of the proposal
// claimed from the version its writer read: refused when the proposal was
// changed elsewhere since. What it changed of them is noted with the write
// (PendingTables::noteHeader), so that the proposal's window it was opened
// from takes it over once it is known stored, however late.
class KD_FormHopDong : public QDialog
{
    Q_OBJECT
public:
    // Opened on its own (the register), the form reads the proposal's
    // version before the row. Opened from the proposal's window, it writes
    // through that window's PendingTables `deNghi` (the version that window
    // read), which follows each save and takes over what it stored.
    KD_FormHopDong(const QString &DENGHIGIABANID, QWidget *parent = nullptr, PendingTables *deNghi = nullptr);
    ~KD_FormHopDong() override;

    // The columns of HD_DNGB a save writes (those of them the record holds).
    static const QStringList &cotHopDong();

    // The form's own copy of the row.
    HDDNGB *hopDong() const { return m_hopDong.get(); }
    // True when the row was read at opening.
    bool daDocHopDong() const { return m_daDoc; }
    // Stores the form into the row; false (after telling the user) when the
    // row is missing or the update fails.
    bool luuHopDong();

    // Closing ("Thoát", Escape, the close box) after a save that was refused,
    // not stored or of an outcome not known yet asks first, as the document
    // windows do; "Ở lại phiếu" keeps everything typed.
    void done(int r) override;

private slots:
    void on_doubleSpinBoxd1_editingFinished();
    void on_doubleSpinBoxd2_editingFinished();
    void on_doubleSpinBoxd3_editingFinished();
    void on_pushButton_insertUpdater_clicked();
    void on_pushButtonInHD_clicked();
    void on_comboBoxNguoiDaiDien_currentIndexChanged(int index);
    void on_toolButtonMoRong_clicked();

private:
    void hienThiHopDong();
    void hienThiBenMua();
    void chonNguoiDaiDien();
    void lapNoiDungThanhToan();
    void soTienDaDoi();
    bool coDongHopDong() const;
    // The contract's columns as the record holds them (non-null only).
    QVariantHash cotTrongBanGhi() const;

    std::unique_ptr<Ui::KD_FormHopDong> ui;
    QString m_key;
    // The proposal's version the saves claim: the opener's, or the form's own.
    std::unique_ptr<PendingTables> m_choRieng;
    PendingTables *m_cho = nullptr;
    // The contract's columns as loaded, then as last stored.
    QVariantHash m_cotDaLuu;
    // What the form holds that a save did not store.
    UnstoredEdits m_chuaLuu;
    bool m_daDoc = false;
    // The instalments the clause was last built from (or that were loaded);
    // finishing an amount without changing it keeps the clause as typed.
    qint64 m_dot[3] = {0, 0, 0};
    std::unique_ptr<HDDNGB> m_hopDong;
    QSqlQueryModel *modelNguoiDaiDien = nullptr;
    QSqlTableModel *modelNganHang = nullptr;
    QSqlTableModel *modelNguonNganHang = nullptr;
    CustomProxyModel *proxyChiTietDinhKem = nullptr;
    CustomProxyModel *proxyChiTietXe = nullptr;
};

#endif

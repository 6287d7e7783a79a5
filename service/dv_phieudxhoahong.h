#pragma once

#include <QDialog>
#include <QVariant>

#include <memory>

class PendingTables;
class PhieuBanVT;
class PhieuDXChiHoaHong;
class PhieuSC;

namespace Ui {
class DV_PhieuDXHoaHong;
}

// A proposal to pay the commission of one invoiced repair or parts-sale order
// to a named recipient: new (empty key) or an existing one.
class DV_PhieuDXHoaHong : public QDialog
{
    Q_OBJECT

public:
    // `loai` is kept as the registers pass it (0 new, 1 existing); unused.
    DV_PhieuDXHoaHong(const QString &maPhieu, int loai, QWidget *parent = nullptr);
    ~DV_PhieuDXHoaHong() override;

    // Closed while a save's outcome is owed: the clerk is asked first.
    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    // Stores the proposal; the dialog closes only when it is stored.
    void on_buttonBox_accepted();
    void on_toolButtonTim_clicked();
    // The order chosen in the finder (a repair or parts-sale order key).
    void nhanDulieu(QVariant value);

private:
    std::unique_ptr<Ui::DV_PhieuDXHoaHong> ui;
    std::unique_ptr<PhieuBanVT> m_phieuBan;
    std::unique_ptr<PhieuSC> m_phieuSC;
    std::unique_ptr<PhieuDXChiHoaHong> m_deXuat;
    bool m_sua = false;
    int m_loai = 0;
    // False after a failed load: the dialog then cannot save.
    bool m_coTheLuu = true;
    // An order was chosen: the reference to the other kind is cleared.
    bool m_boKhoaKhac = false;
    // The outcome of a new proposal's save whose answer was lost, and the
    // edits a save did not store (asked about before the dialog closes).
    std::unique_ptr<PendingTables> m_cho;
    // Stores a new proposal; false when it is not stored (the clerk told).
    bool themDeXuat();
};

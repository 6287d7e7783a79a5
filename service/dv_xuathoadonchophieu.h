#pragma once

#include <QDialog>

#include <memory>

class PendingTables;
class PhieuBanVT;
class PhieuSC;

namespace Ui {
class DV_XuatHoaDonChoPhieu;
}

// Records the invoice number and date of one completed repair order (kind
// true) or parts-sale order (kind false): those two columns alone, as a
// write of the order claimed from the version read as the dialog opened
// (refused, nothing written, when the order was changed since).
class DV_XuatHoaDonChoPhieu : public QDialog
{
    Q_OBJECT

public:
    DV_XuatHoaDonChoPhieu(const QString &maPhieuUuid, bool laPhieuSC, QWidget *parent = nullptr);
    ~DV_XuatHoaDonChoPhieu() override;

private slots:
    // Writes the number and date; the dialog closes only when they are stored.
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::DV_XuatHoaDonChoPhieu> ui;
    std::unique_ptr<PhieuSC> m_phieuSC;
    std::unique_ptr<PhieuBanVT> m_phieuBan;
    bool m_laPhieuSC;
    // True once the order was loaded: only then can Save write.
    bool m_daLoad = false;
    // The order's version, read before its header.
    std::unique_ptr<PendingTables> m_cho;
};

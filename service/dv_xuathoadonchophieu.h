#pragma once

#include "pendingrows.h"

#include <QDate>
#include <QDialog>

#include <memory>

class PhieuBanVT;
class PhieuSC;

namespace Ui {
class DV_XuatHoaDonChoPhieu;
}

// Records the invoice number and date of one completed repair order (kind
// true) or parts-sale order (kind false): those two columns alone, as a
// write of the order claimed from the version read as the dialog opened
// (refused, nothing written, when the order was changed since). An order
// that holds a number already is never given another: the number is shown
// when the dialog opens, and a number found under the claim refuses the
// write. A blank number (empty, or nothing but white space and characters
// that show nothing) is never stored. The date starts at today, the day the
// number is given.
class DV_XuatHoaDonChoPhieu : public QDialog
{
    Q_OBJECT

public:
    DV_XuatHoaDonChoPhieu(const QString &maPhieuUuid, bool laPhieuSC, QWidget *parent = nullptr);
    ~DV_XuatHoaDonChoPhieu() override;

    // Closing (Cancel, Escape, the close box) after a save that was refused,
    // not stored or of an outcome not known yet asks first, as the document
    // windows do; "Ở lại phiếu" keeps what was typed.
    void done(int r) override;

private slots:
    // Writes the number and date; the dialog closes only when they are stored.
    void on_buttonBox_accepted();

private:
    // The order holds the number `so` (of the date `ngay`): shown, and the
    // dialog stores no other.
    void hienSoDaCo(const QString &so, const QDate &ngay);

    std::unique_ptr<Ui::DV_XuatHoaDonChoPhieu> ui;
    std::unique_ptr<PhieuSC> m_phieuSC;
    std::unique_ptr<PhieuBanVT> m_phieuBan;
    bool m_laPhieuSC;
    // True once the order was loaded: only then can Save write.
    bool m_daLoad = false;
    // The order's version, read before its header.
    std::unique_ptr<PendingTables> m_cho;
    // What the dialog holds that a save did not store.
    UnstoredEdits m_chuaLuu;
    // The number of a save whose outcome was not known as it was sent.
    QString m_soDaGui;
};

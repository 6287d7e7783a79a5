#pragma once

#include "dv_hosodonhoantat.h"

// Completed orders without an invoice number; a double-click opens the
// invoice-number dialog of the order.
class DV_HoSoChoHoaDon : public DV_HoSoDonHoanTat
{
    Q_OBJECT

public:
    explicit DV_HoSoChoHoaDon(QWidget *parent = nullptr);

protected:
    void act(bool laPhieuSC, const QString &key, const QString &number) override;
    // The invoice dialog of the order; tests override it.
    virtual QDialog *createDialog(const QString &key, bool laPhieuSC);
};

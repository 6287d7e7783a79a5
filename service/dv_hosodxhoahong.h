#pragma once

#include "dv_hosodonhoantat.h"

// Invoiced completed orders; a double-click starts a new commission proposal,
// in which the user picks the order.
class DV_HoSoDXHoaHong : public DV_HoSoDonHoanTat
{
    Q_OBJECT

public:
    explicit DV_HoSoDXHoaHong(QWidget *parent = nullptr);

protected:
    void act(bool laPhieuSC, const QString &key, const QString &number) override;
    // The proposal dialog; tests override it.
    virtual QDialog *createDialog(const QString &key, bool laPhieuSC);
};

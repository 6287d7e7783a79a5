#pragma once

#include "dv_hosobase.h"

// The register of commission payout proposals; a search looks at the
// proposal number and the customer.
class DV_HoSoDeXuatHoaHong : public DV_HoSoBase
{
    Q_OBJECT

public:
    explicit DV_HoSoDeXuatHoaHong(QWidget *parent = nullptr);

protected:
    QDialog *createDialog(const QString &key) override;
};

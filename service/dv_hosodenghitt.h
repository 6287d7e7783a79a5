#pragma once

#include "dv_hosobase.h"

// The register of ordinary purchase requests, completed ones included,
// newest first until the first search.
class DV_HoSoDeNghiTT : public DV_HoSoBase
{
    Q_OBJECT

public:
    explicit DV_HoSoDeNghiTT(QWidget *parent = nullptr);

protected:
    QDialog *createDialog(const QString &key) override;
};

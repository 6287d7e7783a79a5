#pragma once

#include "dv_hosobase.h"

// The register of reserve purchase requests, completed ones included,
// newest first until the first search.
class DV_HoSoDeNghiDuTru : public DV_HoSoBase
{
    Q_OBJECT

public:
    explicit DV_HoSoDeNghiDuTru(QWidget *parent = nullptr);

protected:
    QDialog *createDialog(const QString &key) override;
};

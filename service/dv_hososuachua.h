#pragma once

#include "dv_hosobase.h"

// The register of repair orders not yet completed.
class DV_HoSoSuaChua : public DV_HoSoBase
{
    Q_OBJECT

public:
    explicit DV_HoSoSuaChua(QWidget *parent = nullptr);

protected:
    QDialog *createDialog(const QString &key) override;
};

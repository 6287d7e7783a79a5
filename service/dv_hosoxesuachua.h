#pragma once

#include "dv_hosobase.h"

// The register of vehicles under service with their owners; the plate is
// the key and stays shown.
class DV_HoSoXeSuaChua : public DV_HoSoBase
{
    Q_OBJECT

public:
    explicit DV_HoSoXeSuaChua(QWidget *parent = nullptr);

protected:
    QDialog *createDialog(const QString &key) override;
};

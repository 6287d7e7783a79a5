#pragma once

#include "dv_hosobase.h"

// The register of parts-sale orders not yet completed.
class DV_HoSoBanVt : public DV_HoSoBase
{
    Q_OBJECT

public:
    explicit DV_HoSoBanVt(QWidget *parent = nullptr);

protected:
    QDialog *createDialog(const QString &key) override;
};

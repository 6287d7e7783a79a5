#pragma once

#include "dv_hosobase.h"

// The register of service quotations not yet completed.
class DV_HoSoBaoGia : public DV_HoSoBase
{
    Q_OBJECT

public:
    explicit DV_HoSoBaoGia(QWidget *parent = nullptr);

protected:
    QDialog *createDialog(const QString &key) override;
};

#pragma once

#include "labourlinemodel.h"

// Labour lines of a service quotation (PHIEU_BAO_GIA_CONG_LD): amount 11, cost 14.
class TabCldModelBG : public LabourLineModel
{
    Q_OBJECT
public:
    explicit TabCldModelBG(QObject *parent = nullptr);
};

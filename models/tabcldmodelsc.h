#pragma once

#include "labourlinemodel.h"

// Labour lines of a repair order (PHIEU_SUA_CHUA_CONG_LD): amount 11, cost 14.
class TabCldModelSC : public LabourLineModel
{
    Q_OBJECT
public:
    explicit TabCldModelSC(QObject *parent = nullptr);
};

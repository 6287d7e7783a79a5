#pragma once

#include "bodypaintlabourmodel.h"

// Body-work or paint labour lines of a repair order (PHIEU_SUA_CHUA_CLD_DONG_SON): amount 12, cost 13.
class TabCldDongModelSC : public BodyPaintLabourModel
{
    Q_OBJECT
public:
    explicit TabCldDongModelSC(QObject *parent = nullptr);
};

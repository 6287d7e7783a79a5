#pragma once

#include "bodypaintlabourmodel.h"

// Body-work or paint labour lines of a service quotation (PHIEU_BAO_GIA_CLD_DONG_SON): amount 12, cost 13.
class TabCldDongModelBG : public BodyPaintLabourModel
{
    Q_OBJECT
public:
    explicit TabCldDongModelBG(QObject *parent = nullptr);
};

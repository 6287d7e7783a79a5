#pragma once

#include "partslinemodel.h"

// Parts lines of a service quotation (PHIEU_BAO_GIA_VTPT_GC): unit price 7,
// discount 8, amount 9, discount amount 10, VAT 12, cost 13 (never written here),
// partner amount 19 and name 20.
class TabVTPTGCModel : public PartsLineModel
{
    Q_OBJECT
public:
    explicit TabVTPTGCModel(QObject *parent = nullptr);
};

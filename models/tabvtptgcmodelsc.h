#pragma once

#include "partslinemodel.h"

// Parts lines of a repair order (PHIEU_SUA_CHUA_VTPT_GC): location 7, the
// lock flags IS_TAM_XUAT 8 and IS_NO_KHACH 9, stock 11, unit price 12,
// VAT 13, discount 14, amount 15, discount amount 16, cost 18 (never written here),
// partner amount 24 and name 25 (written on code entry). A part entered here
// is looked up with its stock row of the current warehouse.
class TabVTPTGCModelSC : public PartsLineModel
{
    Q_OBJECT
public:
    explicit TabVTPTGCModelSC(QObject *parent = nullptr);
};

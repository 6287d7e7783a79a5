#pragma once

#include "materiallinemodel.h"

// Body-work or paint material lines of a service quotation
// (PHIEU_BAO_GIA_VT_DS): unit price 7, VAT 8, amount 9, cost 10, IS_VT_DONG 11.
class TabVtDSModel : public MaterialLineModel
{
    Q_OBJECT
public:
    explicit TabVtDSModel(QObject *parent = nullptr);
};

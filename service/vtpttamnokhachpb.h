#pragma once

#include "tabvtptgcmodelpbvt.h"

// Parts-sale lines seen from the customer's credit: priced and checked as
// TabVTPTGCModelPBVT, but a line stays editable whatever its credit and
// provisional-issue flags (columns 6 and 17) hold.
class VTPTTamNoKhachPB : public TabVTPTGCModelPBVT
{
    Q_OBJECT
public:
    explicit VTPTTamNoKhachPB(QObject *parent = nullptr);

protected:
    bool isLineLocked(int row) const override;
};

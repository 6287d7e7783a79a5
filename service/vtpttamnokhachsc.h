#pragma once

#include "partslinemodel.h"

// Repair-order parts lines (PHIEU_SUA_CHUA_VTPT_GC positions) seen from the
// customer's credit: only the repair code 2, the part 3 and the discount 14
// are editable, no line is locked; a part is read from the catalogue alone
// (no stock row, location or stock written), and the partner name 25 is
// written when the line is priced, after the partner amount 24.
class VTPTTamNoKhachSC : public PartsLineModel
{
    Q_OBJECT
public:
    explicit VTPTTamNoKhachSC(QObject *parent = nullptr);

protected:
    bool isEditableCell(int row, int column) const override;
};

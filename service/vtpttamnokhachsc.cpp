/*
 * Passes this screen's column positions to PartsLineModel and limits edits to three columns.
 */
#include "vtpttamnokhachsc.h"

VTPTTamNoKhachSC::VTPTTamNoKhachSC(QObject *parent)
    : PartsLineModel(Columns{false, 12, 14, 15, 16, 18, 24, 25, 13}, parent)
{
}

bool VTPTTamNoKhachSC::isEditableCell(int, int column) const
{
    // Any row gets the same answer; only the column decides.
    return column == 2 || column == 3 || column == 14;
}

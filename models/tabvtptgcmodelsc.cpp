/*
 * Builds the repair-order parts model: the same base with this table's column positions and true.
 */
#include "tabvtptgcmodelsc.h"

TabVTPTGCModelSC::TabVTPTGCModelSC(QObject *parent)
    : PartsLineModel(Columns{true, 12, 14, 15, 16, 18, 24, 25, 13}, parent)
{
}

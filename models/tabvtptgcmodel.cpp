/*
 * Builds the quotation parts model. PartsLineModel gets its column positions, and nothing else
 * differs.
 */
#include "tabvtptgcmodel.h"

TabVTPTGCModel::TabVTPTGCModel(QObject *parent)
    : PartsLineModel(Columns{false, 7, 8, 9, 10, 13, 19, 20, 12}, parent)
{
}

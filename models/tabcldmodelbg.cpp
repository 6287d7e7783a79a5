/*
 * Builds the quotation labour model. It only passes LabourLineModel the quotation-id header label.
 */
#include "tabcldmodelbg.h"

TabCldModelBG::TabCldModelBG(QObject *parent)
    : LabourLineModel(tr("Phiếu báo giá ID"), parent)
{
}

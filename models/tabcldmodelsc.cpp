/*
 * Builds the repair-order labour model. It only passes LabourLineModel the repair-order-id header
 * label.
 */
#include "tabcldmodelsc.h"

TabCldModelSC::TabCldModelSC(QObject *parent)
    : LabourLineModel(tr("Phiếu SC ID"), parent)
{
}

/*
 * Builds the repair order's body/paint labour model with the repair-order-id label and false.
 */
#include "tabclddongmodelsc.h"

TabCldDongModelSC::TabCldDongModelSC(QObject *parent)
    : BodyPaintLabourModel(tr("Phiếu SC ID"), false, parent)
{
}

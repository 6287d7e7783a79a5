/*
 * Builds the quotation's body/paint labour model, handing BodyPaintLabourModel the quotation-id
 * label and true.
 */
#include "tabclddongmodelbg.h"

TabCldDongModelBG::TabCldDongModelBG(QObject *parent)
    : BodyPaintLabourModel(tr("Phiếu báo giá ID"), true, parent)
{
}

/*
 * Uses the parts-sale pricing as it is but reports no line as locked.
 */
#include "vtpttamnokhachpb.h"

VTPTTamNoKhachPB::VTPTTamNoKhachPB(QObject *parent)
    : TabVTPTGCModelPBVT(parent)
{
}

bool VTPTTamNoKhachPB::isLineLocked(int) const
{
    return false;
}

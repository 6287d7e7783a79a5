/*
 * An allocation detail dialog that so far only builds an empty QDialog.
 */
#include "kd_formphanbochitiet.h"

KD_FormPhanBoChiTiet::KD_FormPhanBoChiTiet(QWidget *parent)
    : QDialog(parent)
{
}

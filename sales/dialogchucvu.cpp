/*
 * Builds an empty dialog that hands itself to hienChuaCoSan under the title Chức vụ.
 */
#include "dialogchucvu.h"
#include "chuacosan.h"

DialogChucVu::DialogChucVu(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Chức vụ"));
}

#include "kd_dvt.h"
#include "chuacosan.h"

KD_Dvt::KD_Dvt(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Danh mục đơn vị tính"));
}

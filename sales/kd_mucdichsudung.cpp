#include "kd_mucdichsudung.h"
#include "chuacosan.h"

KD_MucDichSuDung::KD_MucDichSuDung(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Danh mục mục đích sử dụng"));
}

#include "kd_phukienoption.h"
#include "chuacosan.h"

KD_PhuKienOption::KD_PhuKienOption(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Danh mục phụ kiện option"));
}

#include "kd_linhvuc.h"
#include "chuacosan.h"

KD_LinhVuc::KD_LinhVuc(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Danh mục lĩnh vực"));
}

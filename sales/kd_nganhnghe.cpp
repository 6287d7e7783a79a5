#include "kd_nganhnghe.h"
#include "chuacosan.h"

KD_NganhNghe::KD_NganhNghe(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Danh mục ngành nghề"));
}

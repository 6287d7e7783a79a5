#include "kd_quydinhquycach.h"
#include "chuacosan.h"

KD_QuyDinhQuyCach::KD_QuyDinhQuyCach(const QString &chiTietThungId, QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Quy định quy cách ") + chiTietThungId);
}

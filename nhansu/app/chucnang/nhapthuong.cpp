// Stand-in of the bonus import of the period inputs, until that import is
// built: it reads nothing and reports nothing.
#include "phieuluong.h"

#include <QDebug>

QString PhieuLuong::nhapThuong(const QString &tenFile, int kyId, int dongCuoi)
{
    // Stand-in: the bonus import of the period inputs is built elsewhere.
    Q_UNUSED(kyId)
    Q_UNUSED(dongCuoi)
    qDebug() << "Chua nhap thuong tu" << tenFile;
    return QString();
}

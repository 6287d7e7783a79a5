#pragma once
#include "chuacosan.h"

#include <QDialog>
#include <QString>

// Stand-in until the payroll desk has this window: it only tells the user
// that "Tạm ứng" is not available yet.
class DialogTamUng : public QDialog
{
public:
    DialogTamUng(const QString & /*nhanVienId*/, QWidget *parent = nullptr)
        : QDialog(parent)
    {
        hienChuaCoSan(this, QStringLiteral("Tạm ứng"));
    }
};

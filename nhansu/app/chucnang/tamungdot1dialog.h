#pragma once
#include "chuacosan.h"

#include <QDialog>
#include <QString>

// Stand-in until the payroll desk has this window: it only tells the user
// that "Tạm ứng đợt 1" is not available yet.
class TamUngDot1Dialog : public QDialog
{
public:
    explicit TamUngDot1Dialog(QWidget *parent = nullptr)
        : QDialog(parent)
    {
        hienChuaCoSan(this, QStringLiteral("Tạm ứng đợt 1"));
    }
};

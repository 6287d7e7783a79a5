#pragma once
#include "chuacosan.h"

#include <QWidget>
#include <QString>

// Stand-in until the payroll desk has this window: it only tells the user
// that "Tạm ứng" is not available yet.
class FormTamUng : public QWidget
{
public:
    explicit FormTamUng(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        hienChuaCoSan(this, QStringLiteral("Tạm ứng"));
    }
};

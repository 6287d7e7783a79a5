#pragma once
#include "chuacosan.h"

#include <QWidget>
#include <QString>

// Stand-in until the payroll desk has this window: it only tells the user
// that "Thưởng lễ" is not available yet.
class FormThuongLe : public QWidget
{
public:
    FormThuongLe(int /*kyId*/, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        hienChuaCoSan(this, QStringLiteral("Thưởng lễ"));
    }
};

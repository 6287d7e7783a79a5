#pragma once
#include "chuacosan.h"

#include <QWidget>
#include <QString>

// Stand-in until the payroll desk has this window: it only tells the user
// that "Thưởng" is not available yet.
class FormThuong : public QWidget
{
public:
    FormThuong(int /*kyId*/, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        hienChuaCoSan(this, QStringLiteral("Thưởng"));
    }
};

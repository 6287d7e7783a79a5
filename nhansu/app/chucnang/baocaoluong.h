#pragma once
#include "chuacosan.h"

#include <QWidget>
#include <QString>

// Stand-in until the payroll desk has this window: it only tells the user
// that "Báo cáo lương" is not available yet.
class BaoCaoLuong : public QWidget
{
public:
    explicit BaoCaoLuong(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        hienChuaCoSan(this, QStringLiteral("Báo cáo lương"));
    }
};

#pragma once
#include "chuacosan.h"

#include <QWidget>
#include <QString>

// Stand-in until the payroll desk has this window: it only tells the user
// that "Quản lý lương" is not available yet.
class FormQuanLyLuong : public QWidget
{
public:
    explicit FormQuanLyLuong(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        hienChuaCoSan(this, QStringLiteral("Quản lý lương"));
    }
};

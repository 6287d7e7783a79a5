#pragma once
#include "chuacosan.h"

#include <QDialog>
#include <QString>

// Stand-in until the payroll desk has this window: it only tells the user
// that "Tổng hợp lương" is not available yet.
class tong_hop_luong_phong_ban : public QDialog
{
public:
    explicit tong_hop_luong_phong_ban(QWidget *parent = nullptr)
        : QDialog(parent)
    {
        hienChuaCoSan(this, QStringLiteral("Tổng hợp lương"));
    }
};

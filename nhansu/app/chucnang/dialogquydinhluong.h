#pragma once
#include "chuacosan.h"

#include <QDialog>
#include <QString>

// Stand-in until the payroll desk has this window: it only tells the user
// that "Cập nhật lương" is not available yet.
class DialogQuyDinhLuong : public QDialog
{
public:
    DialogQuyDinhLuong(const QString & /*nhanVienId*/, QWidget *parent = nullptr)
        : QDialog(parent)
    {
        hienChuaCoSan(this, QStringLiteral("Cập nhật lương"));
    }
};

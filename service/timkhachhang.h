#pragma once

#include "basefind.h"

// Finds a customer; delivers its KHID.
class TimKhachHang : public BaseFind
{
    Q_OBJECT

public:
    explicit TimKhachHang(QWidget *parent = nullptr);

    QString sqlTemplate() override;
    QString placeholder() override;
};

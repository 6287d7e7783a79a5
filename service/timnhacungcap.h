#pragma once

#include "basefind.h"

// Finds a supplier; delivers its NCCID.
class TimNhaCungCap : public BaseFind
{
    Q_OBJECT

public:
    explicit TimNhaCungCap(QWidget *parent = nullptr);

    QString sqlTemplate() override;
    QString placeholder() override;
};

#pragma once

#include "basefind.h"

// Finds an invoiced parts-sale or repair order (HDID not NULL, an empty one
// included); delivers the order's key. A search lists up to 10 of each kind,
// the opening list up to 30 of each.
class TimPhieuDaCoHD : public BaseFind
{
    Q_OBJECT

public:
    explicit TimPhieuDaCoHD(QWidget *parent = nullptr);

    QString sqlTemplate() override;
    QString placeholder() override;

private:
    QString m_template;
};

#pragma once

#include "basefind.h"

// Finds a part among the stock rows of the current warehouse (thamSo->khoHienTai,
// read at every search); delivers its VTPTID.
class TimVtpt : public BaseFind
{
    Q_OBJECT

public:
    explicit TimVtpt(QWidget *parent = nullptr);

    QString sqlTemplate() override;
    QString placeholder() override;

protected:
    // Binds the current warehouse to :kho.
    void bindValues(QSqlQuery &query) override;
};

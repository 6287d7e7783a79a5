#pragma once

#include <QString>

// Small helper object; building one sets namHienTai to today's year.
class TienIch
{
public:
    TienIch();

    QString text;
};

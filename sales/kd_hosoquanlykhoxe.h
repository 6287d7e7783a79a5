#ifndef KD_HOSOQUANLYKHOXE_H
#define KD_HOSOQUANLYKHOXE_H

#include "kd_hosodathang.h"

// The vehicle stock window (table XE).
class KD_HoSoQuanLyKhoXe : public KD_HoSoDatHang
{
    Q_OBJECT
public:
    explicit KD_HoSoQuanLyKhoXe(QWidget *parent = nullptr);
};

#endif

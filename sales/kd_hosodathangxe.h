#ifndef KD_HOSODATHANGXE_H
#define KD_HOSODATHANGXE_H

#include "kd_hosodathang.h"

// The vehicle order window (table KHACH_HANG).
class KD_HoSoDatHangXe : public KD_HoSoDatHang
{
    Q_OBJECT
public:
    explicit KD_HoSoDatHangXe(QWidget *parent = nullptr);
};

#endif

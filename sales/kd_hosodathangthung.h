#ifndef KD_HOSODATHANGTHUNG_H
#define KD_HOSODATHANGTHUNG_H

#include "kd_hosodathang.h"

// The body order window (table KHACH_HANG).
class KD_HoSoDatHangThung : public KD_HoSoDatHang
{
    Q_OBJECT
public:
    explicit KD_HoSoDatHangThung(QWidget *parent = nullptr);
};

#endif

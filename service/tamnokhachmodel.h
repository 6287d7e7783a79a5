#pragma once

#include "phknhapxuatmodel.h"

// Stock document lines for the customer-credit side: the lines of
// PHK_NHAP_XUAT_CHI_TIET exactly as PHKNhapXuatModel keeps them, with the
// table and the manual submit set by the constructor.
class TamNoKhachModel : public PHKNhapXuatModel
{
    Q_OBJECT
public:
    explicit TamNoKhachModel(QObject *parent = nullptr);
};

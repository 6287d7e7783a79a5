/*
 * Declares the truck-body type catalogue dialog, which keeps its generated form and inherits all
 * behaviour from KD_KhungDanhMuc.
 */
#ifndef KD_LOAITHUNG_H
#define KD_LOAITHUNG_H

#include "kd_khungdanhmuc.h"

#include <memory>

namespace Ui {
class KD_LoaiThung;
}

// Truck-body types (LOAI_THUNG).
class KD_LoaiThung : public KD_KhungDanhMuc
{
    Q_OBJECT
public:
    explicit KD_LoaiThung(QWidget *parent = nullptr);
    ~KD_LoaiThung() override;

private:
    std::unique_ptr<Ui::KD_LoaiThung> ui;
};

#endif

/*
 * Declares the vehicle-type catalogue dialog; it keeps its generated form and inherits all
 * behaviour from KD_KhungDanhMuc.
 */
#ifndef KD_LOAIXE_H
#define KD_LOAIXE_H

#include "kd_khungdanhmuc.h"

#include <memory>

namespace Ui {
class KD_LoaiXe;
}

// Vehicle types (LOAI_XE).
class KD_LoaiXe : public KD_KhungDanhMuc
{
    Q_OBJECT
public:
    explicit KD_LoaiXe(QWidget *parent = nullptr);
    ~KD_LoaiXe() override;

private:
    std::unique_ptr<Ui::KD_LoaiXe> ui;
};

#endif

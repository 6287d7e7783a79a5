/*
 * Declares the warehouse catalogue dialog; it owns only its generated form and takes all behaviour
 * from KD_KhungDanhMuc.
 */
#ifndef KD_KHO_H
#define KD_KHO_H

#include "kd_khungdanhmuc.h"

#include <memory>

namespace Ui {
class KD_Kho;
}

// Warehouses (KHO).
class KD_Kho : public KD_KhungDanhMuc
{
    Q_OBJECT
public:
    explicit KD_Kho(QWidget *parent = nullptr);
    ~KD_Kho() override;

private:
    std::unique_ptr<Ui::KD_Kho> ui;
};

#endif

/*
 * The paint-colour catalogue as a KD_KhungDanhMuc that adds only its own generated form.
 */
#ifndef KD_MAUSON_H
#define KD_MAUSON_H

#include "kd_khungdanhmuc.h"

#include <memory>

namespace Ui {
class KD_MauSon;
}

// Paint colours (MAU_SON).
class KD_MauSon : public KD_KhungDanhMuc
{
    Q_OBJECT
public:
    explicit KD_MauSon(QWidget *parent = nullptr);
    ~KD_MauSon() override;

private:
    std::unique_ptr<Ui::KD_MauSon> ui;
};

#endif

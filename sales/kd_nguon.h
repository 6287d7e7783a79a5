/*
 * The customer-source catalogue as a KD_KhungDanhMuc that adds only its own form.
 */
#ifndef KD_NGUON_H
#define KD_NGUON_H

#include "kd_khungdanhmuc.h"

#include <memory>

namespace Ui {
class KD_Nguon;
}

// Customer sources (NGUON).
class KD_Nguon : public KD_KhungDanhMuc
{
    Q_OBJECT
public:
    explicit KD_Nguon(QWidget *parent = nullptr);
    ~KD_Nguon() override;

private:
    std::unique_ptr<Ui::KD_Nguon> ui;
};

#endif

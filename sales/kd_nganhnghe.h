/*
 * The industry catalogue as a KD_KhungDanhMuc that adds only its own generated form.
 */
#ifndef KD_NGANHNGHE_H
#define KD_NGANHNGHE_H

#include "kd_khungdanhmuc.h"

#include <memory>

namespace Ui {
class KD_NganhNghe;
}

// Customers' industries (NGANH_NGHE).
class KD_NganhNghe : public KD_KhungDanhMuc
{
    Q_OBJECT
public:
    explicit KD_NganhNghe(QWidget *parent = nullptr);
    ~KD_NganhNghe() override;

private:
    std::unique_ptr<Ui::KD_NganhNghe> ui;
};

#endif

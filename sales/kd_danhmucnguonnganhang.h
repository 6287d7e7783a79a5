/*
 * Declares the finance-source list dialog; it keeps only its generated form and overrides none of
 * the list frame's hooks.
 */
#ifndef KD_DANHMUCNGUONNGANHANG_H
#define KD_DANHMUCNGUONNGANHANG_H

#include "kd_khungdanhmuc.h"

#include <memory>

namespace Ui {
class KD_DanhMucNguonNganHang;
}

// Sources of bank finance (DANH_MUC_NGUON_NGAN_HANG).
class KD_DanhMucNguonNganHang : public KD_KhungDanhMuc
{
    Q_OBJECT
public:
    explicit KD_DanhMucNguonNganHang(QWidget *parent = nullptr);
    ~KD_DanhMucNguonNganHang() override;

private:
    std::unique_ptr<Ui::KD_DanhMucNguonNganHang> ui;
};

#endif

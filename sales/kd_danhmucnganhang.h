/*
 * Declares the bank list dialog, which reuses the list frame and overrides its two add hooks so
 * the address travels with each new bank.
 */
#ifndef KD_DANHMUCNGANHANG_H
#define KD_DANHMUCNGANHANG_H

#include "kd_khungdanhmuc.h"

#include <memory>

namespace Ui {
class KD_DanhMucNganHang;
}

// Banks (DANH_MUC_NGAN_HANG): a name and an address.
class KD_DanhMucNganHang : public KD_KhungDanhMuc
{
    Q_OBJECT
public:
    explicit KD_DanhMucNganHang(QWidget *parent = nullptr);
    ~KD_DanhMucNganHang() override;

protected:
    void ganGiaTriThem(DQModel *record) override;
    void datLaiSauKhiThem() override;

private:
    std::unique_ptr<Ui::KD_DanhMucNganHang> ui;
};

#endif

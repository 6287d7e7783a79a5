#ifndef KD_HDCHIPHILIENQUAN_H
#define KD_HDCHIPHILIENQUAN_H

#include "kd_khungdanhmuc.h"

#include <memory>

namespace Ui {
class KD_HDChiPhiLienQuan;
}

// Cost items that can go with a contract (BANG_CHI_PHI_TRONG_HD): a name
// and a unit price.
class KD_HDChiPhiLienQuan : public KD_KhungDanhMuc
{
    Q_OBJECT
public:
    explicit KD_HDChiPhiLienQuan(QWidget *parent = nullptr);
    ~KD_HDChiPhiLienQuan() override;

protected:
    void ganGiaTriThem(DQModel *record) override;
    void datLaiSauKhiThem() override;

private:
    std::unique_ptr<Ui::KD_HDChiPhiLienQuan> ui;
};

#endif

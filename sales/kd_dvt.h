#ifndef KD_DVT_H
#define KD_DVT_H

#include "kd_khungdanhmuc.h"

#include <memory>

namespace Ui {
class KD_Dvt;
}

// Units of measure (DVT): codes "DVT" + counter.
class KD_Dvt : public KD_KhungDanhMuc
{
    Q_OBJECT
public:
    explicit KD_Dvt(QWidget *parent = nullptr);
    ~KD_Dvt() override;

private:
    std::unique_ptr<Ui::KD_Dvt> ui;
};

#endif

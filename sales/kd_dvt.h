#ifndef KD_DVT_H
#define KD_DVT_H

#include "kd_khungdanhmuc.h"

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
    Ui::KD_Dvt *ui;
};

#endif

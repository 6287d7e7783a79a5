#ifndef KD_QUYCACH_H
#define KD_QUYCACH_H

#include "kd_khungdanhmuc.h"

#include <memory>

namespace Ui {
class KD_QuyCach;
}

// Quy cách of body components (QUY_CACH): codes "QC" + yyMM + counter.
class KD_QuyCach : public KD_KhungDanhMuc
{
    Q_OBJECT
public:
    explicit KD_QuyCach(QWidget *parent = nullptr);
    ~KD_QuyCach() override;

private:
    std::unique_ptr<Ui::KD_QuyCach> ui;
};

#endif

/*
 * The usage-purpose catalogue as a KD_KhungDanhMuc that adds only its own generated form; all its
 * setup is in the constructor.
 */
#ifndef KD_MUCDICHSUDUNG_H
#define KD_MUCDICHSUDUNG_H

#include "kd_khungdanhmuc.h"

#include <memory>

namespace Ui {
class KD_MucDichSuDung;
}

// Usage purposes of a vehicle (MUC_DICH_SU_DUNG).
class KD_MucDichSuDung : public KD_KhungDanhMuc
{
    Q_OBJECT
public:
    explicit KD_MucDichSuDung(QWidget *parent = nullptr);
    ~KD_MucDichSuDung() override;

private:
    std::unique_ptr<Ui::KD_MucDichSuDung> ui;
};

#endif

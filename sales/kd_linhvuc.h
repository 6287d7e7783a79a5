/*
 * Declares the business-field catalogue dialog, which keeps its generated form and inherits all
 * behaviour from KD_KhungDanhMuc.
 */
#ifndef KD_LINHVUC_H
#define KD_LINHVUC_H

#include "kd_khungdanhmuc.h"

#include <memory>

namespace Ui {
class KD_LinhVuc;
}

// Customers' business fields (LINH_VUC).
class KD_LinhVuc : public KD_KhungDanhMuc
{
    Q_OBJECT
public:
    explicit KD_LinhVuc(QWidget *parent = nullptr);
    ~KD_LinhVuc() override;

private:
    std::unique_ptr<Ui::KD_LinhVuc> ui;
};

#endif

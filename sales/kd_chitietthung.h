#ifndef KD_CHITIETTHUNG_H
#define KD_CHITIETTHUNG_H

#include "kd_khungdanhmuc.h"

#include <QModelIndex>
#include <memory>

namespace Ui {
class KD_ChiTietThung;
}

// Truck-body components (CHI_TIET_THUNG): codes "CT" + counter. The list
// carries each component's default quy cách; a double-click opens the
// quy cách allowed for the component.
class KD_ChiTietThung : public KD_KhungDanhMuc
{
    Q_OBJECT
public:
    explicit KD_ChiTietThung(QWidget *parent = nullptr);
    ~KD_ChiTietThung() override;

public slots:
    void on_tableView_doubleClicked(const QModelIndex &index);

private:
    std::unique_ptr<Ui::KD_ChiTietThung> ui;
};

#endif

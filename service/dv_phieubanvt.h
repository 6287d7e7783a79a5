#pragma once

#include <QDialog>

class PhieuBaoGia;

// The parts-sale order dialog. For now it only says that it is not available
// yet, for an order made from a service quotation and for a stored order.
class DV_PhieuBanVT : public QDialog
{
    Q_OBJECT

public:
    explicit DV_PhieuBanVT(const QString &maPhieu, QWidget *parent = nullptr);
    DV_PhieuBanVT(PhieuBaoGia *phieuBaoGia, QWidget *parent = nullptr);
    ~DV_PhieuBanVT() override;
};

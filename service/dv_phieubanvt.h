#pragma once

#include <QDialog>

class PhieuBaoGia;

// The parts-sale order dialog. For now only the order made from a service
// quotation exists, and it says that it is not available yet.
class DV_PhieuBanVT : public QDialog
{
    Q_OBJECT

public:
    DV_PhieuBanVT(PhieuBaoGia *phieuBaoGia, QWidget *parent = nullptr);
    ~DV_PhieuBanVT() override;
};

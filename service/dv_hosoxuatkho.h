#pragma once

#include "dv_hosobase.h"

// The register of stock issues. The stock documents carry no plate, so a
// search looks at the customer name and the number only.
class DV_HoSoXuatKho : public DV_HoSoBase
{
    Q_OBJECT

public:
    explicit DV_HoSoXuatKho(QWidget *parent = nullptr);

public slots:
    // Activating a row (Enter) opens nothing; the double-click opens it.
    void on_tableViewHoSo_activated(const QModelIndex &index);

protected:
    QDialog *createDialog(const QString &key) override;
};

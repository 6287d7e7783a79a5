#ifndef KD_FORMTIENDOHOPDONG_H
#define KD_FORMTIENDOHOPDONG_H

#include <QDialog>
#include <memory>

namespace Ui {
class kd_Formtiendohopdong;
}

// The contract-progress dialog: the contract, its instalments, the vehicle
// and body allocation and the accessory fitting with PDI. It opens empty.
class kd_Formtiendohopdong : public QDialog
{
    Q_OBJECT
public:
    explicit kd_Formtiendohopdong(QWidget *parent = nullptr);
    ~kd_Formtiendohopdong() override;

private:
    std::unique_ptr<Ui::kd_Formtiendohopdong> ui;
};

#endif

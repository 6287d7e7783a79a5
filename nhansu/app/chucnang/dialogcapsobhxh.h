#pragma once
#include <QDialog>
#include <QString>
#include <memory>

class BaoHiem;

namespace Ui {
class DialogCapSoBHXH;
}

// The social-insurance book and health-insurance card registration of one
// employee. OK closes the dialog, then saves; a failure is reported after.
class DialogCapSoBHXH : public QDialog
{
    Q_OBJECT

public:
    explicit DialogCapSoBHXH(const QString &nvid, QWidget *parent = nullptr);
    ~DialogCapSoBHXH() override;

private slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::DialogCapSoBHXH> ui;
    QString m_nvid;
    std::unique_ptr<BaoHiem> m_baoHiem;
};

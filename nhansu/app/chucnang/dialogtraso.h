#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class DialogTraSo;
}

// Records that an employee's insurance book was handed back. OK closes the
// dialog, then saves; a failure is reported after.
class DialogTraSo : public QDialog
{
    Q_OBJECT

public:
    explicit DialogTraSo(const QString &nvid, QWidget *parent = nullptr);
    ~DialogTraSo() override;

private slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::DialogTraSo> ui;
    QString m_nvid;
};

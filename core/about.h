#pragma once

#include <QWidget>

namespace Ui {
class about;
}

// The software maker's credits.
class about : public QWidget
{
    Q_OBJECT
public:
    explicit about(QWidget *parent = nullptr);
    ~about() override;

private slots:
    void on_pushButton_clicked();

private:
    Ui::about *ui;
};

/*
 * Declares the credits widget.
 */
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class about;
}

// The software maker's credits.
class about : public QWidget
{
    Q_OBJECT
public:
    explicit about(QWidget *parent = nullptr);
    // Defined in the .cpp, where Ui::about is complete, so the unique_ptr can delete it there.
    ~about() override;

private slots:
    void on_pushButton_clicked();

private:
    std::unique_ptr<Ui::about> ui;
};

#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class DialogBaoTri;
}

// For the people who maintain the system: the one-off staff imports of birth
// and start dates and of basic salaries, and the transition test.
class DialogBaoTri : public QDialog
{
    Q_OBJECT

public:
    explicit DialogBaoTri(QWidget *parent = nullptr);
    ~DialogBaoTri() override;

private slots:
    void on_pushButtonNgaySinhVaolam_clicked();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    std::unique_ptr<Ui::DialogBaoTri> ui;
};

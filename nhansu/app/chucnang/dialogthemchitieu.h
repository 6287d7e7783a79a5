#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class DialogThemChiTieu;
}

// The form of an add-expense dialog; nothing reads or writes its fields and
// nothing opens it yet.
class DialogThemChiTieu : public QDialog
{
    Q_OBJECT

public:
    explicit DialogThemChiTieu(QWidget *parent = nullptr);
    ~DialogThemChiTieu() override;

private:
    std::unique_ptr<Ui::DialogThemChiTieu> ui;
};

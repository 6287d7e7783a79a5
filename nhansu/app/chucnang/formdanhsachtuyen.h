#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class FormDanhSachTuyen;
}

// An empty list of hired employees: a tree view without a model and OK /
// Cancel buttons connected to nothing.
class FormDanhSachTuyen : public QWidget
{
    Q_OBJECT

public:
    explicit FormDanhSachTuyen(QWidget *parent = nullptr);
    ~FormDanhSachTuyen() override;

private:
    std::unique_ptr<Ui::FormDanhSachTuyen> ui;
};

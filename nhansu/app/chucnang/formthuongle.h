#pragma once
#include "formthuongchung.h"

namespace Ui {
class FormThuongLe;
}

// The holiday bonuses of a pay period (THUONG_LE; on the slip THUONG_LE).
class FormThuongLe : public FormThuongChung
{
    Q_OBJECT

public:
    explicit FormThuongLe(int kyId, QWidget *parent = nullptr);
    ~FormThuongLe() override;

private:
    std::unique_ptr<Ui::FormThuongLe> ui;
};

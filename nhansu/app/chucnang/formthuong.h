#pragma once
#include "formthuongchung.h"

namespace Ui {
class FormThuong;
}

// The bonuses of a pay period (THUONG; on the slip THUONG_KK). Without the
// right "qlthuong" it loads nothing and does nothing.
class FormThuong : public FormThuongChung
{
    Q_OBJECT

public:
    explicit FormThuong(int kyId, QWidget *parent = nullptr);
    ~FormThuong() override;

private:
    std::unique_ptr<Ui::FormThuong> ui;
};

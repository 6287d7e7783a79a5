#include "formthuongle.h"
#include "ui_formthuongle.h"

FormThuongLe::FormThuongLe(int kyId, QWidget *parent)
    : FormThuongChung(Loai::ThuongLe, parent)
    , ui(std::make_unique<Ui::FormThuongLe>())
{
    ui->setupUi(this);
    // "Thưởng lễ" needs no right of its own.
    khoiTao(kyId, true);
}

FormThuongLe::~FormThuongLe() = default;

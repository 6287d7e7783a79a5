/*
 * Builds the bonus window on the shared base, passing the given period and whether the user holds
 * the qlthuong right.
 */
#include "formthuong.h"
#include "ui_formthuong.h"

#include "yeucauquyen.h"

FormThuong::FormThuong(int kyId, QWidget *parent)
    : FormThuongChung(Loai::Thuong, parent)
    , ui(std::make_unique<Ui::FormThuong>())
{
    ui->setupUi(this);
    khoiTao(kyId, yeuCauQuyen(QStringLiteral("qlthuong"), this, QStringLiteral("quản lý thưởng")));
}

FormThuong::~FormThuong() = default;

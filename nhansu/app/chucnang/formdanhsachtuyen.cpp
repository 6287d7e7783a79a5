/*
 * Builds the form from its designer layout only; it loads no data and wires nothing.
 */
#include "formdanhsachtuyen.h"
#include "ui_formdanhsachtuyen.h"

FormDanhSachTuyen::FormDanhSachTuyen(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::FormDanhSachTuyen>())
{
    ui->setupUi(this);
}

FormDanhSachTuyen::~FormDanhSachTuyen() = default;

/*
 * Sets up the shared catalogue frame for the contract cost table and fills each new item from this
 * form's price box before the frame adds it.
 */
#include "kd_hdchiphilienquan.h"
#include "ui_kd_hdchiphilienquan.h"

#include "bangchiphitronghd.h"

KD_HDChiPhiLienQuan::KD_HDChiPhiLienQuan(QWidget *parent)
    : KD_KhungDanhMuc(parent)
    , ui(new Ui::KD_HDChiPhiLienQuan)
{
    ui->setupUi(this);
    KD_CauHinhDanhMuc c;
    c.bang = QStringLiteral("BANG_CHI_PHI_TRONG_HD");
    c.cotKhoa = QStringLiteral("BANGCHIPHITRONGHDID");
    c.cotTen = QStringLiteral("TEN_CHI_PHI");
    // Headings are keyed by column: 1 the name, 0 the code, 3 the price; column 2, the rate, is
    // hidden and set by ganGiaTriThem.
    c.tieuDe = {{1, QStringLiteral("Tên chi phí")}, {0, QStringLiteral("Mã")}, {3, QStringLiteral("Đơn giá")}};
    c.cotAn = {2};
    c.canhLe.insert(3, int(Qt::AlignRight | Qt::AlignVCenter));
    c.thamChieu = {{QStringLiteral("HD_DNGB_CHI_PHI_LIEN_QUAN"), QStringLiteral("BANGCHIPHITRONGHDID")}};
    khoiTao(c, new BangChiPhiTrongHD, ui->lineEdit, ui->pushButton, ui->checkBoxChoPhepSua, ui->tableView,
            ui->buttonBox);
}

KD_HDChiPhiLienQuan::~KD_HDChiPhiLienQuan()
{
}

void KD_HDChiPhiLienQuan::ganGiaTriThem(DQModel *record)
{
    auto *chiPhi = static_cast<BangChiPhiTrongHD *>(record);
    // Every item added here gets a rate of 1, so its amount is the full price.
    chiPhi->TI_LE = 1;
    chiPhi->DON_GIA = qlonglong(ui->spinBox->value());
}

void KD_HDChiPhiLienQuan::datLaiSauKhiThem()
{
    // Back to 0 so the next item does not inherit the last price.
    ui->spinBox->setValue(0);
}

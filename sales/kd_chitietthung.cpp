/*
 * Configures the shared catalogue frame for the CHI_TIET_THUNG table. Keys are document codes with
 * the "CT" prefix, and column 1 is related to QUY_CACH by QUYCACHID and shown by TEN. A
 * double-click opens KD_QuyDinhQuyCach for the clicked row's code.
 */
#include "kd_chitietthung.h"
#include "ui_kd_chitietthung.h"

#include "chitietthung.h"
#include "kd_quydinhquycach.h"

#include <QSqlTableModel>

KD_ChiTietThung::KD_ChiTietThung(QWidget *parent)
    : KD_KhungDanhMuc(parent)
    , ui(new Ui::KD_ChiTietThung)
{
    ui->setupUi(this);
    KD_CauHinhDanhMuc c;
    c.bang = QStringLiteral("CHI_TIET_THUNG");
    c.cotKhoa = QStringLiteral("CHITIETTHUNGID");
    c.kieuKhoa = KD_CauHinhDanhMuc::KhoaMaChungTu;
    c.tienTo = QStringLiteral("CT");
    c.cotQuanHe = 1;
    c.bangQuanHe = QStringLiteral("QUY_CACH");
    c.cotChiMuc = QStringLiteral("QUYCACHID");
    c.cotHienThi = QStringLiteral("TEN");
    c.tieuDe = {{2, QStringLiteral("Tên chi tiết")}, {0, QStringLiteral("Mã")}, {1, QStringLiteral("Quy cách")}};
    // Only the default quy cách is hidden.
    c.cotAn = {1};
    // These are the tables that refer to a component by CHITIETTHUNGID; they are handed to the
    // frame with the other settings.
    c.thamChieu = {{QStringLiteral("HD_DNGB_CHI_TIET_DONG_THUNG"), QStringLiteral("CHITIETTHUNGID")},
                   {QStringLiteral("MAU_DONG_THUNG_CHI_TIET"), QStringLiteral("CHITIETTHUNGID")}};
    khoiTao(c, new ChiTietThung, ui->lineEdit, ui->pushButton, ui->checkBoxChoPhepSua, ui->tableView, ui->buttonBox);
}

KD_ChiTietThung::~KD_ChiTietThung()
{
}

void KD_ChiTietThung::on_tableView_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // The code is read from column 0 of the frame's table model at the clicked row.
    const QString ma = tableModel()->index(index.row(), 0).data().toString();
    auto *dialog = new KD_QuyDinhQuyCach(ma, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
}

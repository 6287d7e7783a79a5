/*
 * Builds an apprenticeship agreement for one employee and saves it through HocThuViec. The
 * constructor loads the employee, fills the shared fields from it and proposes a one-month period
 * starting today. Changing the base pay or the percentage recomputes the pay, and every pay change
 * rewrites its amount in words, so the words saved match the figure. The print button appears only
 * after themHocViec succeeds, and it prints by the number in the contract-number field.
 */
#include "dialoghocthuviec.h"
#include "ui_dialoghocthuviec.h"

#include "amountinwords.h"
#include "hocthuviec.h"
#include "loginstate.h"
#include "nhansu.h"
#include "nhanvien.h"
#include "notifier.h"
#include "thamso.h"
#include "thuviecchung.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

DialogHocThuViec::DialogHocThuViec(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogHocThuViec>()), m_nhanVienId(nhanVienId),
      m_hocThuViec(std::make_unique<HocThuViec>()), m_nhanVien(std::make_unique<NhanVien>())
{
    ui->setupUi(this);
    ui->lineEditMaNV->setText(nhanVienId);
    m_nhanVien->nhanVienId = nhanVienId;
    if (!m_nhanVien->layThongTin())
        LoadFailure::refuse(this, QStringLiteral("nhân viên ") + nhanVienId,
                            LoadFailure::reason(m_nhanVien->query.lastError()));
    ThuViecChung::hienNguoiLaoDongVaCongTy(ui.get(), *m_nhanVien);
    ui->dateEditTuNgay->setDate(QDate::currentDate());
    ui->dateEditDenNgay->setDate(ui->dateEditTuNgay->date().addMonths(1));
    ui->pushButtonIn->hide();
}

DialogHocThuViec::~DialogHocThuViec() = default;

void DialogHocThuViec::on_pushButtonThem_clicked()
{
    // Without the right, nothing is read from the form and nothing is saved.
    if (!yeuCauQuyen(QStringLiteral("taoHDThuViec"), this, QStringLiteral("tạo hợp đồng học việc")))
        return;
    HocThuViec &h = *m_hocThuViec;
    ThuViecChung::ghiPhanChung(ui.get(), h);
    const QString dinhDang = QStringLiteral("yyyy-M-d");
    h.hocViecTuNgay = ui->dateEditTuNgay->date().toString(dinhDang);
    h.hocViecDenNgay = ui->dateEditDenNgay->date().toString(dinhDang);
    // The worker's own apprenticeship dates hold the same period as the agreement's.
    h.nvHocViecTu = h.hocViecTuNgay;
    h.nvHocViecDen = h.hocViecDenNgay;
    h.phanTramCuaLuongCb = static_cast<float>(ui->doubleSpinBoxPhanTramLuongCb->value());
    if (h.themHocViec(ui->lineEditMaNV->text()))
        ui->pushButtonIn->show();
    else
        Notifier::warning(this, QStringLiteral("Lỗi tạo hợp đồng học việc"),
                          QStringLiteral("Không thể lưu hợp đồng học việc số \"%1\", xin kiểm tra lại số hợp đồng "
                                         "(có thể đã có) hoặc kết nối")
                              .arg(ui->lineEditSoHD->text()));
}

void DialogHocThuViec::on_pushButtonIn_clicked() { m_hocThuViec->inHocViec(ui->lineEditSoHD->text()); }

void DialogHocThuViec::on_spinBoxLuong_valueChanged(int luong)
{
    m_hocThuViec->tienChuCong = amountInWords(luong);
    ui->lineEditTienChuCong->setText(m_hocThuViec->tienChuCong);
}

void DialogHocThuViec::on_spinBoxLuongCoBan_valueChanged(int) { tinhLuong(); }

void DialogHocThuViec::on_doubleSpinBoxPhanTramLuongCb_valueChanged(double) { tinhLuong(); }

void DialogHocThuViec::tinhLuong()
{
    // base × percent ÷ 100 with the fraction dropped; the percentage is taken
    // in tenths so no binary fraction cuts an exact result.
    const qint64 phanMuoi = qRound64(ui->doubleSpinBoxPhanTramLuongCb->value() * 10.0);
    // For example, a base of 4,000,000 at 85.0% gives 850 tenths, and 4,000,000 × 850 / 1000 =
    // 3,400,000. The product is taken in 64 bits, and setting the value fires
    // on_spinBoxLuong_valueChanged, which rewrites the words.
    ui->spinBoxLuong->setValue(static_cast<int>(ui->spinBoxLuongCoBan->value() * phanMuoi / 1000));
}

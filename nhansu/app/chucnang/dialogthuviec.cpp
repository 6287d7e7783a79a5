/*
 * Prepares a probation contract for one employee. The constructor loads the employee, fills the
 * shared worker and company fields, hides the print button, and sets the period from today to two
 * months later. Changing the base pay or the percent recomputes the pay, and a changed pay
 * rewrites its amount in words. "Thêm" copies the shared fields, the dates and the percent into
 * the HocThuViec record and stores it. Only a successful store shows the print button, which
 * prints by contract number.
 */
#include "dialogthuviec.h"
#include "ui_dialogthuviec.h"

#include "amountinwords.h"
#include "hocthuviec.h"
#include "loginstate.h"
#include "nhansu.h"
#include "nhanvien.h"
#include "thamso.h"
#include "thuviecchung.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

// Points at QDate::currentDate unless it is reassigned before a dialog is built; the constructor
// reads it once.
QDate (*DialogThuViec::homNay)() = &QDate::currentDate;

DialogThuViec::DialogThuViec(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogThuViec>()), m_nhanVienId(nhanVienId),
      m_hocThuViec(std::make_unique<HocThuViec>()), m_nhanVien(std::make_unique<NhanVien>())
{
    // The form sets the base pay before the slots are connected: the pay and
    // its words stay empty until something changes.
    ui->setupUi(this);
    ui->lineEditMaNV->setText(nhanVienId);
    m_nhanVien->nhanVienId = nhanVienId;
    if (!m_nhanVien->layThongTin())
        LoadFailure::refuse(this, QStringLiteral("nhân viên ") + nhanVienId,
                            LoadFailure::reason(m_nhanVien->query.lastError()));
    ThuViecChung::hienNguoiLaoDongVaCongTy(ui.get(), *m_nhanVien);
    ui->pushButtonIn->hide();
    ui->dateEditBatDauThuViec->setDate(homNay());
    // The end is the start plus 2 months. addMonths clamps the day, so a start on the 31st ends on
    // the last day of a 30-day month.
    ui->dateEditThuViecDen->setDate(ui->dateEditBatDauThuViec->date().addMonths(2));
}

DialogThuViec::~DialogThuViec() = default;

void DialogThuViec::on_pushButtonThem_clicked()
{
    if (!yeuCauQuyen(QStringLiteral("taoHDThuViec"), this, QStringLiteral("tạo hợp đồng thử việc")))
        return;
    HocThuViec &h = *m_hocThuViec;
    ThuViecChung::ghiPhanChung(ui.get(), h);
    const QString dinhDang = QStringLiteral("yyyy-M-d");
    h.thuViecTu = ui->dateEditBatDauThuViec->date().toString(dinhDang);
    h.thuViecDen = ui->dateEditThuViecDen->date().toString(dinhDang);
    // The percent is stored as a float, while the pay calculation uses the spin box's double.
    h.phanTramCuaLuongCb = static_cast<float>(ui->doubleSpinBox->value());
    // A failed save is only written to the debug output by the record.
    if (h.themThuViec(ui->lineEditMaNV->text()))
        ui->pushButtonIn->show();
}

void DialogThuViec::on_pushButtonIn_clicked() { m_hocThuViec->inThuViec(ui->lineEditSoHD->text()); }

void DialogThuViec::on_spinBoxLuongCoBan_valueChanged(int) { tinhLuong(); }

void DialogThuViec::on_doubleSpinBox_valueChanged(double) { tinhLuong(); }

void DialogThuViec::on_spinBoxLuong_valueChanged(int luong) { ui->lineEditTienChuCong->setText(amountInWords(luong)); }

void DialogThuViec::on_buttonBox_accepted() {}

void DialogThuViec::tinhLuong()
{
    // base × percent ÷ 100 with the fraction dropped (never rounded up).
    const double luong = double(ui->spinBoxLuongCoBan->value()) * ui->doubleSpinBox->value() / 100.0;
    // Base 5,000,000 at 85.5% gives 4,275,000. Base 3,333,333 at 50% gives 1,666,666.5 and stores
    // 1,666,666. A changed value then updates the words through on_spinBoxLuong_valueChanged.
    ui->spinBoxLuong->setValue(static_cast<int>(luong));
}

#include "dialogthuviec.h"
#include "ui_dialogthuviec.h"

#include "amountinwords.h"
#include "hocthuviec.h"
#include "loginstate.h"
#include "nhansu.h"
#include "nhanvien.h"
#include "thamso.h"
#include "yeucauquyen.h"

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
    m_nhanVien->layThongTin();
    ui->lineEditTenNV->setText(m_nhanVien->hoVaTen);
    ui->lineEditSOCMND->setText(m_nhanVien->soCmnd);
    ui->lineEditNoiCap->setText(m_nhanVien->noiCap);
    ui->lineEditDiaChiNV->setText(m_nhanVien->diaChiDayDu);
    ui->lineEditTrinhDo->setText(m_nhanVien->nganhTrinhDo);
    ui->lineEditNgaySinh->setText(m_nhanVien->ngaySinh());
    const QDate ngayCap = QDate::fromString(m_nhanVien->ngayCap, QStringLiteral("yyyy-MM-dd"));
    if (ngayCap.isValid())
        ui->dateEditNgayCap->setDate(ngayCap);
    ui->pushButtonIn->hide();
    ui->dateEditBatDauThuViec->setDate(homNay());
    ui->dateEditThuViecDen->setDate(ui->dateEditBatDauThuViec->date().addMonths(2));

    // The employer: the director of the HR desk and the firm's own data.
    ui->lineEditTenGiamDoc->setText(NhanSu::tenGiamDoc);
    if (thamSo) {
        ui->lineEditTenCongTy->setText(thamSo->CTY_NAME);
        ui->lineEditDiaChiCty->setText(thamSo->CTY_DIA_CHI);
        ui->lineEditDienThoaiCty->setText(thamSo->CTY_TEL);
    }
}

DialogThuViec::~DialogThuViec() = default;

void DialogThuViec::on_pushButtonThem_clicked()
{
    if (!yeuCauQuyen(QStringLiteral("taoHDThuViec"), this, QStringLiteral("tạo hợp đồng thử việc")))
        return;
    HocThuViec &h = *m_hocThuViec;
    const QString dinhDang = QStringLiteral("yyyy-M-d");
    h.hocThuViecId = ui->lineEditSoHD->text();
    h.nhanVienId = ui->lineEditMaNV->text();
    h.tenNld = ui->lineEditTenNV->text();
    h.diaChiNld = ui->lineEditDiaChiNV->text();
    h.noiCapCmndNld = ui->lineEditNoiCap->text();
    h.ngayCapCmndNld = ui->dateEditNgayCap->date().toString(dinhDang);
    h.ngaySinhNld = ui->lineEditNgaySinh->text();
    h.trinhDoNld = ui->lineEditTrinhDo->text();
    h.thuViecTu = ui->dateEditBatDauThuViec->date().toString(dinhDang);
    h.thuViecDen = ui->dateEditThuViecDen->date().toString(dinhDang);
    h.soCmndNld = ui->lineEditSOCMND->text();
    h.thoiGianThuViec = ui->lineEditThoiGianString->text();
    h.chucDanh = ui->lineEditChucDanh->text();
    h.chucVu = ui->lineEditChucVu->text();
    h.phuongTienDiLam = ui->lineEditNoiPhuongTienDiLai->text();
    h.tienLuong = ui->spinBoxLuong->value();
    h.mucLuong = ui->spinBoxLuong->value();
    h.tienChuCong = ui->lineEditTienChuCong->text();
    h.phanTramCuaLuongCb = static_cast<float>(ui->doubleSpinBox->value());
    h.quyDinhLuongCbHt = ui->spinBoxLuongCoBan->value();
    h.tenGiamDoc = ui->lineEditTenGiamDoc->text();
    h.diaChiCongTy = ui->lineEditDiaChiCty->text();
    h.dienThoaiCongTy = ui->lineEditDienThoaiCty->text();
    h.tenCongTy = ui->lineEditTenCongTy->text();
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
    ui->spinBoxLuong->setValue(static_cast<int>(luong));
}

#pragma once

// What the probation and apprenticeship dialogs fill alike. Their forms name
// the employee's identity fields, the employer block and the pay fields the
// same, so the helpers take either Ui class.

#include "hocthuviec.h"
#include "nhansu.h"
#include "nhanvien.h"
#include "thamso.h"

#include <QDate>
#include <QString>

namespace ThuViecChung {

// The identity card's date as stored ("yyyy-M-d", or ISO); invalid when it
// reads as neither.
inline QDate ngayCap(const QString &s)
{
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-M-d"));
    return d.isValid() ? d : QDate::fromString(s, Qt::ISODate);
}

// The employee's identity fields, and the employer: the director of the HR
// desk and the firm's own data.
template <class Ui>
void hienNguoiLaoDongVaCongTy(Ui *ui, const NhanVien &nv)
{
    ui->lineEditTenNV->setText(nv.hoVaTen);
    ui->lineEditSOCMND->setText(nv.soCmnd);
    ui->lineEditNoiCap->setText(nv.noiCap);
    ui->lineEditDiaChiNV->setText(nv.diaChiDayDu);
    ui->lineEditTrinhDo->setText(nv.nganhTrinhDo);
    ui->lineEditNgaySinh->setText(nv.ngaySinh());
    const QDate cap = ngayCap(nv.ngayCap);
    if (cap.isValid())
        ui->dateEditNgayCap->setDate(cap);

    ui->lineEditTenGiamDoc->setText(NhanSu::tenGiamDoc);
    if (thamSo) {
        ui->lineEditTenCongTy->setText(thamSo->CTY_NAME);
        ui->lineEditDiaChiCty->setText(thamSo->CTY_DIA_CHI);
        ui->lineEditDienThoaiCty->setText(thamSo->CTY_TEL);
    }
}

// The fields both agreements store: number, employee, post, pay and
// employer (dates as "yyyy-M-d").
template <class Ui>
void ghiPhanChung(const Ui *ui, HocThuViec &h)
{
    const QString dinhDang = QStringLiteral("yyyy-M-d");
    h.hocThuViecId = ui->lineEditSoHD->text();
    h.nhanVienId = ui->lineEditMaNV->text();
    h.tenNld = ui->lineEditTenNV->text();
    h.diaChiNld = ui->lineEditDiaChiNV->text();
    h.soCmndNld = ui->lineEditSOCMND->text();
    h.noiCapCmndNld = ui->lineEditNoiCap->text();
    h.ngayCapCmndNld = ui->dateEditNgayCap->date().toString(dinhDang);
    h.ngaySinhNld = ui->lineEditNgaySinh->text();
    h.trinhDoNld = ui->lineEditTrinhDo->text();
    h.thoiGianThuViec = ui->lineEditThoiGianString->text();
    h.chucDanh = ui->lineEditChucDanh->text();
    h.chucVu = ui->lineEditChucVu->text();
    h.phuongTienDiLam = ui->lineEditNoiPhuongTienDiLai->text();
    h.mucLuong = ui->spinBoxLuong->value();
    h.tienLuong = ui->spinBoxLuong->value();
    h.tienChuCong = ui->lineEditTienChuCong->text();
    h.quyDinhLuongCbHt = ui->spinBoxLuongCoBan->value();
    h.tenGiamDoc = ui->lineEditTenGiamDoc->text();
    h.diaChiCongTy = ui->lineEditDiaChiCty->text();
    h.dienThoaiCongTy = ui->lineEditDienThoaiCty->text();
    h.tenCongTy = ui->lineEditTenCongTy->text();
}

} // namespace ThuViecChung

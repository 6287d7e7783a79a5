/*
 * Shows and edits the education of one employee. The constructor reads the employee through
 * layThongTin and copies four texts and seven flags into the form. On OK, after the rights check,
 * the same fields are copied back into the same NhanVien object and saved with luuTrinhDo under
 * the id given at construction.
 */
#include "dialoghocvan.h"
#include "ui_dialoghocvan.h"

#include "nhanvien.h"
#include "notifier.h"
#include "permissions.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

DialogHocVan::DialogHocVan(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogHocVan>()), nhanVien(std::make_unique<NhanVien>()),
      maNhanVien(nhanVienId)
{
    ui->setupUi(this);
    nhanVien->nhanVienId = nhanVienId;
    if (!nhanVien->layThongTin())
        LoadFailure::refuse(this, QStringLiteral("nhân viên ") + nhanVienId,
                            LoadFailure::reason(nhanVien->query.lastError()));
    ui->lineEditMaNV->setText(nhanVienId);
    ui->lineEditTen->setText(nhanVien->hoVaTen);
    ui->lineEditLoaiHinhDT->setText(nhanVien->loaiHinhDaoTao);
    ui->lineEditTrinhDoChuyenMon->setText(nhanVien->trinhDoChuyenMon);
    ui->lineEditNganh->setText(nhanVien->nganh);
    ui->lineEditKinhNghiem->setText(nhanVien->kinhNghiem);
    // Each flag maps to exactly one checkbox, and the same pairs are read back in
    // on_buttonBox_accepted, so a new flag needs both places.
    ui->checkBoxKhongQuaDaoTao->setChecked(nhanVien->khongQuaDaoTao);
    ui->checkBoxCNKTKhongQuaTayNghe->setChecked(nhanVien->cnktkcn);
    ui->checkBoxChungChiNgheDuoi3Thang->setChecked(nhanVien->cnnhd3t);
    ui->checkBoxSC3d12t->setChecked(nhanVien->sc3d12);
    ui->checkBoxTrungCap->setChecked(nhanVien->trungCap);
    ui->checkBoxCaoDang->setChecked(nhanVien->caoDang);
    ui->checkBoxDH->setChecked(nhanVien->daiHoc);
}

DialogHocVan::~DialogHocVan() = default;

void DialogHocVan::on_buttonBox_accepted()
{
    // Checked again here: the dialog may have been opened by another way
    // than the employee list's entry that the right enables.
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::xemChiTietNV), this, QStringLiteral("sửa trình độ nhân viên"))) {
        // Refused rights close the dialog as rejected without touching the record.
        reject();
        return;
    }
    nhanVien->trinhDoChuyenMon = ui->lineEditTrinhDoChuyenMon->text();
    nhanVien->nganh = ui->lineEditNganh->text();
    nhanVien->loaiHinhDaoTao = ui->lineEditLoaiHinhDT->text();
    nhanVien->kinhNghiem = ui->lineEditKinhNghiem->text();
    nhanVien->khongQuaDaoTao = ui->checkBoxKhongQuaDaoTao->isChecked();
    nhanVien->cnktkcn = ui->checkBoxCNKTKhongQuaTayNghe->isChecked();
    nhanVien->cnnhd3t = ui->checkBoxChungChiNgheDuoi3Thang->isChecked();
    nhanVien->sc3d12 = ui->checkBoxSC3d12t->isChecked();
    nhanVien->trungCap = ui->checkBoxTrungCap->isChecked();
    nhanVien->caoDang = ui->checkBoxCaoDang->isChecked();
    nhanVien->daiHoc = ui->checkBoxDH->isChecked();
    // On failure the dialog stays open with the entries kept, so the clerk can correct them and
    // press OK again.
    if (nhanVien->luuTrinhDo(maNhanVien)) {
        accept();
        return;
    }
    Notifier::warning(this, QStringLiteral("Lỗi không thể cập nhật"),
                      QStringLiteral("Không thể cập nhật trình độ lúc này, xin kiểm tra lại thông tin và thử lại"));
}

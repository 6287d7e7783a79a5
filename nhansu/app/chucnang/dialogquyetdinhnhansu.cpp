/*
 * Records one personnel decision for an employee: its number, text, effective date (today by
 * default) and whether it ends employment. Saving needs the qlQuyetDinh right and, on success,
 * signals finished(0) so the opener can refresh. Ticking the resignation box opens DialogNghiviec
 * modally, and its outcome sets the box again.
 */
#include "dialogquyetdinhnhansu.h"
#include "ui_dialogquyetdinhnhansu.h"

#include "cacquyetdinh.h"
#include "dialognghiviec.h"
#include "notifier.h"
#include "yeucauquyen.h"

DialogQuyetDinhNhanSu::DialogQuyetDinhNhanSu(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogQuyetDinhNhanSu>()), m_nhanVienId(nhanVienId),
      m_quyetDinh(std::make_unique<CacQuyetDinh>())
{
    ui->setupUi(this);
    ui->dateEditNgayVoHL->setDate(QDate::currentDate());
}

DialogQuyetDinhNhanSu::~DialogQuyetDinhNhanSu() = default;

// setChecked does not emit clicked, so this never opens the resignation dialog.
void DialogQuyetDinhNhanSu::datNghiViec(bool checked) { ui->checkBoxNghiViec->setChecked(checked); }

void DialogQuyetDinhNhanSu::on_pushButton_clicked()
{
    if (!yeuCauQuyen(QStringLiteral("qlQuyetDinh"), this, QStringLiteral("tạo quyết định")))
        return;
    m_quyetDinh->nhanVienId = m_nhanVienId;
    m_quyetDinh->cacQuyetDinhId = ui->lineEditQDSo->text();
    m_quyetDinh->lyDo = ui->textEditNoiDung->toPlainText();
    m_quyetDinh->ngayCoHieuLuc = ui->dateEditNgayVoHL->date().toString(QStringLiteral("yyyy-M-d"));
    m_quyetDinh->nghiViec = ui->checkBoxNghiViec->isChecked();
    if (m_quyetDinh->themQuyetDinh())
        emit finished(0);
    else
        Notifier::warning(this, QStringLiteral("LOi"), QStringLiteral("Khong the tao quyet dinh xin thu lai sau"));
}

void DialogQuyetDinhNhanSu::on_checkBoxNghiViec_clicked(bool checked)
{
    if (!checked)
        return;
    // No parent; it deletes itself on close, and exec blocks until it does.
    m_nghiViec = new DialogNghiviec(m_nhanVienId);
    m_nghiViec->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_nghiViec, &QDialog::finished, this, &DialogQuyetDinhNhanSu::khi_NhanTinHieuKetThucThanhCong);
    connect(m_nghiViec, &QDialog::rejected, this, &DialogQuyetDinhNhanSu::khi_huyThaoTacNghiViec);
    m_nghiViec->exec();
}

void DialogQuyetDinhNhanSu::khi_NhanTinHieuKetThucThanhCong(int ketQua)
{
    // A result of 0 ticks the box and passes finished(0) on; 1 unticks it; any other value leaves
    // the box as it is.
    if (ketQua == 0) {
        ui->checkBoxNghiViec->setChecked(true);
        emit finished(0);
    } else if (ketQua == 1) {
        ui->checkBoxNghiViec->setChecked(false);
    }
}

void DialogQuyetDinhNhanSu::khi_huyThaoTacNghiViec() { ui->checkBoxNghiViec->setChecked(false); }

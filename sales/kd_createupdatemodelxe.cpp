/*
 * Edits one truck model: the constructor reads the vehicle-type list, then either sets up an
 * insert or loads the model by its code through napModel. napModel copies the stored values into
 * the widgets. A value that a box cannot hold leaves that box as it was and turns the save button
 * off, so no clamped value can be written back. The button copies the widgets back into the
 * ModelXe record, then updates it by its original code or saves it as new. The dialog closes only
 * when that write succeeds.
 */
#include "kd_createupdatemodelxe.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_kd_createupdatemodelxe.h"

#include "modellookup.h"
#include "modelxe.h"
#include "notifier.h"
#include "loadfailure.h"

#include <QDebug>
#include <QSqlQueryModel>

#include <cmath>

namespace {

// Puts a stored number into a spin box; false when it does not fit, so that
// the value is never clamped.
bool datSo(QSpinBox *box, const QVariant &value)
{
    // A null stored number is shown as 0 and counts as fitting.
    if (value.isNull()) {
        box->setValue(0);
        return true;
    }
    // The range check runs on the 64-bit value before narrowing to int, so a stored 3,000,000,000
    // against a maximum of 2,147,483,647 is reported instead of wrapping.
    const qlonglong v = value.toLongLong();
    if (v < box->minimum() || v > box->maximum())
        return false;
    box->setValue(int(v));
    return true;
}

// This is the money counterpart of datSo: the stored value is read as a whole number and compared,
// as a double, with the box's own limits.
bool datTien(QDoubleSpinBox *box, const QVariant &value)
{
    const double v = value.isNull() ? 0.0 : double(value.toLongLong());
    if (v < box->minimum() || v > box->maximum())
        return false;
    box->setValue(v);
    return true;
}

// std::llround rounds halves away from zero, so a box showing 1234.5 stores 1235 rather than 1234.
qlonglong tien(const QDoubleSpinBox *box)
{
    return qlonglong(std::llround(box->value()));
}

} // namespace

KD_CreateUpdateModelXe::KD_CreateUpdateModelXe(const QString &maModel, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_CreateUpdateModelXe)
    , m_ma(maModel)
    , m_record(std::make_unique<ModelXe>())
{
    ui->setupUi(this);
    m_loaiXe = new SqlListModel(this);
    // The model keeps the type key in column 1; the combo box shows column 0, the name.
    Sql::setQuery(m_loaiXe, QStringLiteral("SELECT `TEN`,`LOAIXEID`  FROM `LOAI_XE` WHERE 1"));
    ui->comboBoxLoaiXe->setModel(m_loaiXe);
    // Without the vehicle types a model would be stored without its type.
    if (!LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục loại xe"), {m_loaiXe}))
        return;

    // With an empty code, m_capNhat stays false and the code is typed into the still-enabled line
    // edit.
    if (m_ma.isEmpty()) {
        ui->pushButtonCreateUpdate->setText(QStringLiteral("Thêm mới"));
        m_capNhat = false;
    } else {
        ui->pushButtonCreateUpdate->setText(QStringLiteral("Cập nhật"));
        napModel();
    }
}

KD_CreateUpdateModelXe::~KD_CreateUpdateModelXe()
{
}

void KD_CreateUpdateModelXe::napModel()
{
    if (!m_record->load(DQWhere(QStringLiteral("MODELXEID"), QStringLiteral("="), m_ma))) {
        // Nothing to update: the button stays off rather than inserting a
        // model without a code.
        qDebug() << "Khong the load thong tin model xe duoc chon " << m_record->error;
        LoadFailure::refuse(this, QStringLiteral("model xe ") + m_ma, LoadFailure::reason(*m_record));
        ui->lineEditModelXe->setText(m_ma);
        ui->lineEditModelXe->setEnabled(false);
        ui->pushButtonCreateUpdate->setEnabled(false);
        return;
    }
    // The stored type key is matched, as text, against column 1 of the type list.
    ui->comboBoxLoaiXe->setCurrentIndex(findRowByText(m_loaiXe, QVariant(m_record->LOAIXEID).toString(), 1));

    // tran collects the labels of the fields whose stored value does not fit their box.
    QStringList tran;
    if (!datTien(ui->giaBandoubleSpinBox_2, m_record->GIA_BAN))
        tran << QStringLiteral("Giá bán");
    if (!datTien(ui->giaNhapdoubleSpinBox, m_record->GIA_NHAP))
        tran << QStringLiteral("Giá nhập");
    if (!datSo(ui->tongTrongTaispinBox, m_record->TONG_TRONG_TAI))
        tran << QStringLiteral("Tổng trọng tải");
    if (!datSo(ui->trongLuongBanThanspinBox, m_record->TRONG_LUONG_BAN_THAN))
        tran << QStringLiteral("Trọng lượng bản thân");
    if (!datSo(ui->namSXspinBox, m_record->NAM_SX))
        tran << QStringLiteral("Năm SX");
    if (!datSo(ui->thoiGianBaoHanh, m_record->THOI_GIAN_BAO_HANH))
        tran << QStringLiteral("Thời gian bảo hành");
    if (!datSo(ui->soKm, m_record->SO_KM))
        tran << QStringLiteral("Số KM");
    if (!datSo(ui->soChoNgoispinBox_2, m_record->SO_CHO_NGOI))
        tran << QStringLiteral("Số chỗ ngồi");

    ui->lineEditModelXe->setText(m_ma);
    ui->lineEditModelXe->setEnabled(false);

    // A kind of manufacture other than the two offered is kept as it is.
    const QString kieu = QVariant(m_record->KIEU_SX).toString();
    // findText matches exactly, so a stored kind that differs from both offered items is appended
    // and then selected.
    int row = ui->comboBoxKieuSX->findText(kieu);
    if (row < 0 && !kieu.isEmpty()) {
        ui->comboBoxKieuSX->addItem(kieu);
        row = ui->comboBoxKieuSX->count() - 1;
    }
    if (row >= 0)
        ui->comboBoxKieuSX->setCurrentIndex(row);
    // The update mode is set even when values did not fit; saving is then blocked only by the
    // disabled button.
    m_capNhat = true;

    if (!tran.isEmpty()) {
        // Writing back a value the box cannot hold would change it.
        ui->pushButtonCreateUpdate->setEnabled(false);
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Giá trị đã lưu vượt quá giới hạn nhập: ") + tran.join(QStringLiteral(", ")));
    }
}

void KD_CreateUpdateModelXe::on_pushButtonCreateUpdate_clicked()
{
    // With no type selected (row -1), LOAIXEID keeps whatever the record already held.
    const int row = ui->comboBoxLoaiXe->currentIndex();
    if (row >= 0)
        m_record->LOAIXEID = m_loaiXe->index(row, 1).data();
    m_record->GIA_BAN = tien(ui->giaBandoubleSpinBox_2);
    m_record->GIA_NHAP = tien(ui->giaNhapdoubleSpinBox);
    m_record->TRONG_LUONG_BAN_THAN = qlonglong(ui->trongLuongBanThanspinBox->value());
    m_record->TONG_TRONG_TAI = qlonglong(ui->tongTrongTaispinBox->value());
    m_record->NAM_SX = qlonglong(ui->namSXspinBox->value());
    m_record->THOI_GIAN_BAO_HANH = qlonglong(ui->thoiGianBaoHanh->value());
    m_record->SO_KM = qlonglong(ui->soKm->value());
    m_record->SO_CHO_NGOI = ui->soChoNgoispinBox_2->value();
    m_record->KIEU_SX = ui->comboBoxKieuSX->currentText();

    // An update goes by m_ma, the code the dialog was opened with; the line edit is disabled, so
    // it is not read here.
    if (m_capNhat) {
        if (m_record->update(m_ma)) {
            accept();
            return;
        }
        Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Không thể cập nhật ") + m_record->error);
        return;
    }
    // Only a new model takes its code from the line edit.
    m_record->MODELXEID = ui->lineEditModelXe->text();
    if (m_record->save()) {
        accept();
        return;
    }
    Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Không thể insert ") + m_record->error);
}

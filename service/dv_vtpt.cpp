/*
 * Edits one part of the parts catalogue and its storage location in the current warehouse. The
 * constructor reads the unit and group lists for the combos, then starts a new part marked in use
 * or loads the part for the given code. Any failed read disables Save. On accept the form is
 * copied into the Vtpt, which is either updated under its fixed code or inserted. The location is
 * written after that; a failed location write only warns, and the dialog still closes.
 */
#include "dv_vtpt.h"
#include "dataaccess.h"
#include "ui_dv_vtpt.h"

#include "modellookup.h"
#include "notifier.h"
#include "loginstate.h"
#include "thamso.h"
#include "vtpt.h"
#include "loadfailure.h"
#include "dockhimo.h"

#include <QPushButton>
#include <QSqlTableModel>

namespace {

QString khoHienTai()
{
    // The current warehouse from the parameters, empty when none are loaded; the location is
    // written for it.
    return thamSo ? thamSo->khoHienTai : QString();
}

} // namespace

DV_Vtpt::DV_Vtpt(const QString &vtptId, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DV_Vtpt)
    , m_vtpt(new Vtpt)
    , m_nhom(new QSqlTableModel(this))
    , m_dvt(new QSqlTableModel(this))
    , m_ma(vtptId)
{
    ui->setupUi(this);
    DocKhiMo docKhiMo;
    docKhiMo.danhMuc(m_dvt, QStringLiteral("DVT"));
    docKhiMo.danhMuc(m_nhom, QStringLiteral("DC_NHOM_DANH_MUC"));
    // Manual submit: the lists only feed the combos, and nothing is written back unless submitted.
    m_dvt->setEditStrategy(QSqlTableModel::OnManualSubmit);
    m_nhom->setEditStrategy(QSqlTableModel::OnManualSubmit);
    ui->comboBoxDonViTInh->setModel(m_dvt);
    ui->comboBoxDonViTInh->setModelColumn(1);
    ui->comboBoxNhom->setModel(m_nhom);
    // The combos show column 1 of the units and column 2 of the groups. The save reads the keys
    // from column 0 of the same rows.
    ui->comboBoxNhom->setModelColumn(2);

    // The part's unit and group are chosen from these lists.
    if (docKhiMo.tuChoi(this, vtptId.isEmpty() ? QStringLiteral("vật tư phụ tùng mới")
                                               : QStringLiteral("vật tư phụ tùng ") + vtptId)) {
        ui->buttonBox->button(QDialogButtonBox::Save)->setEnabled(false);
        return;
    }
    if (vtptId.isEmpty()) {
        m_vtpt->SU_DUNG = true;
        return;
    }
    // m_dangSua makes the save an update keyed by m_ma instead of an insert.
    m_dangSua = true;
    // The code is the key: an existing part keeps it.
    ui->lineEditMaVt->setReadOnly(true);
    m_vtpt->VTPTID = vtptId;
    if (!m_vtpt->loadTheoMa(vtptId)) {
        Notifier::warning(this, QStringLiteral("Lỗi lấy thông tin"),
                          QStringLiteral("Không thể lấy thông tin của mã vtpt này ") + vtptId);
        // Nothing loaded, nothing to write over the stored row.
        ui->buttonBox->button(QDialogButtonBox::Save)->setEnabled(false);
        LoadFailure::refuse(this);
        return;
    }
    const Vtpt &v = *m_vtpt;
    ui->lineEditMaVt->setText(vtptId);
    ui->comboBoxNhom->setCurrentIndex(findRowByValue(m_nhom, v.NHOMDMPTID->toString(), QStringLiteral("NHOMDMPTID")));
    ui->lineEditTenVtpt->setText(v.TEN_VTPT->toString());
    ui->spinBoxGiaBan->setValue(int(v.DON_GIA_BAN->toLongLong()));
    ui->spinBoxGiaBanDL->setValue(int(v.DON_GIA_DL->toLongLong()));
    ui->comboBoxDonViTInh->setCurrentIndex(findRowByValue(m_dvt, v.DVTID->toString(), QStringLiteral("DVTID")));
    ui->doubleSpinBoxVat->setValue(v.VAT->toDouble());
    // The stored location is kept so the save can tell when it is unchanged.
    m_viTriDaLuu = v.viTriKho();
    ui->lineEditViTriKho->setText(m_viTriDaLuu);
    ui->lineEditNguonGoc->setText(v.NGUON_GOC->toString());
    ui->doubleSpinBoxSLToiTHieu->setValue(v.SL_TON_TT->toDouble());
    ui->doubleSpinBoxSLCanDh->setValue(v.SL_CAN_DH->toDouble());
    ui->lineEditGhiCHu->setText(v.GHI_CHU->toString());
}

DV_Vtpt::~DV_Vtpt() = default;

void DV_Vtpt::on_buttonBox_accepted()
{
    Vtpt &v = *m_vtpt;
    const int nhom = ui->comboBoxNhom->currentIndex();
    // The group key and name come from columns 0 and 2 of the chosen row; the unit key and name
    // below come from columns 0 and 1.
    v.NHOMDMPTID = valueAtRow(m_nhom, nhom, 0);
    v.TEN_NHOM_DM = valueAtRow(m_nhom, nhom, 2);
    v.VTPTID = m_dangSua ? m_ma : ui->lineEditMaVt->text();
    v.TEN_VTPT = ui->lineEditTenVtpt->text();
    v.DON_GIA_BAN = ui->spinBoxGiaBan->value();
    v.DON_GIA_DL = ui->spinBoxGiaBanDL->value();
    const int dvt = ui->comboBoxDonViTInh->currentIndex();
    v.DVTID = valueAtRow(m_dvt, dvt, 0);
    v.TEN_DVT = valueAtRow(m_dvt, dvt, 1);
    v.VAT = ui->doubleSpinBoxVat->value();
    v.NGUON_GOC = ui->lineEditNguonGoc->text();
    v.SL_TON_TT = ui->doubleSpinBoxSLToiTHieu->value();
    v.SL_CAN_DH = ui->doubleSpinBoxSLCanDh->value();
    v.GHI_CHU = ui->lineEditGhiCHu->text();

    const QString viTri = ui->lineEditViTriKho->text();
    bool viTriDaGhi;
    if (m_dangSua) {
        if (!v.update(m_ma)) {
            Notifier::warning(this, QStringLiteral("Lỗi cập nhật phiếu SC"),
                              QStringLiteral("Lỗi cập nhật phiếu SC ") + v.error);
            return;
        }
        // An unchanged location changes no row, which is no failure.
        viTriDaGhi = v.capNhatViTriKho(viTri, khoHienTai()) || viTri == m_viTriDaLuu;
    } else {
        if (!v.save()) {
            Notifier::warning(this, QStringLiteral("Lỗi thêm phiếu sửa chữa"),
                              QStringLiteral("Không thể thêm phiếu báo giá ") + v.error);
            return;
        }
        // A new part's location is inserted only after the part itself is saved.
        viTriDaGhi = v.themViTriKho(viTri, khoHienTai());
    }
    // The part is stored either way, so a location failure only warns and the dialog still closes.
    if (!viTriDaGhi)
        Notifier::warning(this, QStringLiteral("Lỗi lưu vị trí kho"),
                          QStringLiteral("Đã lưu vật tư phụ tùng nhưng không lưu được vị trí kho \"%1\".").arg(viTri));
    accept();
}

#include "dv_xuathoadonchophieu.h"
#include "ui_dv_xuathoadonchophieu.h"

#include "dataaccess.h"
#include "notifier.h"
#include "pendingrows.h"
#include "phieubanvt.h"
#include "phieusc.h"
#include "loadfailure.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <dqreconnect.h>

DV_XuatHoaDonChoPhieu::DV_XuatHoaDonChoPhieu(const QString &maPhieuUuid, bool laPhieuSC, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DV_XuatHoaDonChoPhieu)
    , m_phieuSC(new PhieuSC)
    , m_phieuBan(new PhieuBanVT)
    , m_laPhieuSC(laPhieuSC)
{
    ui->setupUi(this);
    if (!maPhieuUuid.isEmpty()) {
        DQModel *phieu;
        if (m_laPhieuSC) {
            m_phieuSC->PHIEUSUACHUAID = maPhieuUuid;
            phieu = m_phieuSC.get();
        } else {
            m_phieuBan->PHIEUBANVTID = maPhieuUuid;
            phieu = m_phieuBan.get();
        }
        // Its version first, then the order it belongs to.
        m_cho.reset(new PendingTables(phieu->tableName(), phieu->id.name()));
        m_daLoad = m_cho->readToWrite(phieu->id.name(), maPhieuUuid) && phieu->load();
        if (m_daLoad) {
            const auto gan = [&](auto &p) {
                ui->lineEditBienSo->setText(p.BIEN_SO->toString());
                ui->lineEditSoPhieu->setText(p.SOPHIEUID->toString());
                ui->lineEditTenKh->setText(p.TEN_KH->toString());
                ui->lineEditDiaChi->setText(p.DIA_CHI_KH->toString());
                ui->lineEditMstKh->setText(p.MST_KH->toString());
                ui->lineEditDienThoaiKh->setText(p.DIEN_THOAI_KH->toString());
                ui->lineEditFaxKh->setText(p.FAX_KH->toString());
            };
            if (m_laPhieuSC)
                gan(*m_phieuSC);
            else
                gan(*m_phieuBan);
        }
    }
    if (!m_daLoad) {
        ui->buttonBox->button(QDialogButtonBox::Save)->setEnabled(false);
        // A lost connection is said in the words every read says it in, once
        // per action.
        const DQModel &phieu = m_laPhieuSC ? static_cast<const DQModel &>(*m_phieuSC) : *m_phieuBan;
        if (!maPhieuUuid.isEmpty()
            && LoadFailure::refuseWhenLost(this, m_laPhieuSC ? QStringLiteral("phiếu sửa chữa")
                                                             : QStringLiteral("phiếu bán phụ tùng"),
                                           phieu))
            return;
        Notifier::warning(this, QStringLiteral("Lỗi load dữ liệu "),
                          QStringLiteral("Chúng tôi không thể lây thông tin của mã ") + maPhieuUuid);
        LoadFailure::refuse(this);
    }
}

DV_XuatHoaDonChoPhieu::~DV_XuatHoaDonChoPhieu() = default;

void DV_XuatHoaDonChoPhieu::on_buttonBox_accepted()
{
    if (!m_daLoad)
        return;
    // The number and the date alone, claimed from the version read as the
    // dialog opened: an order changed since (its lines, its total, its
    // completion) is not written over; the dialog stays, to be cancelled and
    // opened again.
    const DQModel &phieu = m_laPhieuSC ? static_cast<const DQModel &>(*m_phieuSC) : *m_phieuBan;
    const QString khoa = phieu.primaryKeyValue().toString();
    const QString soHoaDon = ui->lineEditSoHd->text();
    const QDate ngay = ui->dateEditNgayTrenHD->date();
    const bool ghi = writeAloneAndTell(
        this, *m_cho, QStringLiteral("Lỗi cập nhật"),
        m_laPhieuSC ? QStringLiteral("Lỗi cập nhật phiếu sửa chữa. ") : QStringLiteral("Lỗi cập nhật phiếu bán. "),
        [&](QString *loi) {
            return Sql::exec(QStringLiteral("UPDATE %1 SET HDID = ?, NGAY_XUAT_HOA_DON = ? WHERE %2 = ?")
                                 .arg(phieu.tableName(), phieu.id.name()),
                             {soHoaDon, ngay, khoa}, loi);
        },
        OtherRefusal::Critical);
    if (!ghi)
        return;
    if (m_laPhieuSC) {
        m_phieuSC->HDID = soHoaDon;
        m_phieuSC->NGAY_XUAT_HOA_DON = ngay;
    } else {
        m_phieuBan->HDID = soHoaDon;
        m_phieuBan->NGAY_XUAT_HOA_DON = ngay;
    }
    accept();
}

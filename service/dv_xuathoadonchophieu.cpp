#include "dv_xuathoadonchophieu.h"
#include "ui_dv_xuathoadonchophieu.h"

#include "dataaccess.h"
#include "notifier.h"
#include "pendingwrite.h"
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
        m_daLoad = phieu->load();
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
    // The order's version goes one further with it: a window that read the
    // order before does not write over the invoice number.
    const auto ghi = [](auto &phieu, const QString &khoa, QString *loi) {
        Transaction tx;
        QSqlError tuChoi;
        if (!tx.ok()) {
            *loi = tx.errorText();
        } else if (!phieu.update(khoa)) {
            *loi = phieu.error;
        } else if (!DocumentVersion::bump(phieu.tableName(), khoa, &tuChoi)) {
            *loi = DQReconnect::userText(tuChoi);
        } else if (!tx.commit()) {
            *loi = tx.errorText();
        } else {
            return true;
        }
        return false;
    };
    QString loi;
    if (m_laPhieuSC) {
        m_phieuSC->HDID = ui->lineEditSoHd->text();
        m_phieuSC->NGAY_XUAT_HOA_DON = ui->dateEditNgayTrenHD->date();
        if (!ghi(*m_phieuSC, m_phieuSC->PHIEUSUACHUAID->toString(), &loi)) {
            Notifier::critical(this, QStringLiteral("Lỗi cập nhật"), QStringLiteral("Lỗi cập nhật phiếu sửa chữa. ") + loi);
            return;
        }
    } else {
        m_phieuBan->HDID = ui->lineEditSoHd->text();
        m_phieuBan->NGAY_XUAT_HOA_DON = ui->dateEditNgayTrenHD->date();
        if (!ghi(*m_phieuBan, m_phieuBan->PHIEUBANVTID->toString(), &loi)) {
            Notifier::critical(this, QStringLiteral("Lỗi cập nhật"), QStringLiteral("Lỗi cập nhật phiếu bán. ") + loi);
            return;
        }
    }
    accept();
}

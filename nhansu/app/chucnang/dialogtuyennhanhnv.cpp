/*
 * Hires one applicant file as an employee. The constructor loads the position and department lists
 * into two models, each with the name in column 0 and the key in column 1, and sets today as the
 * start date. OK reads the keys at the combos' current rows, formats the date as yyyy-M-d and
 * passes everything to HoSo::tuyenNhanVien. The dialog accepts only on success; otherwise it shows
 * the database's own text or a fixed message.
 */
#include "dialogtuyennhanhnv.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_dialogtuyennhanhnv.h"

#include "notifier.h"
#include "loadfailure.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQueryModel>
#include <dqreconnect.h>

DialogTuyenNhanhNV::DialogTuyenNhanhNV(const QString &hoSoId, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogTuyenNhanhNV>()), m_hoSo(std::make_unique<HoSo>()),
      m_hoSoId(hoSoId), m_chucVu(new SqlListModel(this)), m_phongBan(new SqlListModel(this))
{
    ui->setupUi(this);
    Sql::setQuery(m_chucVu, QStringLiteral("select TEN_CHUC_VU,CHUCVUID,LUONG_CO_BAN from CHUC_VU"));
    Sql::setQuery(m_phongBan, QStringLiteral("select TEN_PHONG_BAN,PHONGBANID from PHONG_BAN"));
    ui->comboBoxChucVu->setModel(m_chucVu);
    ui->comboBoxPhongBan->setModel(m_phongBan);
    ui->dateEditBatDauLam->setDate(QDate::currentDate());
    // The new employee's position and department are chosen from the lists.
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách chức vụ và phòng ban"), {m_chucVu, m_phongBan});
}

DialogTuyenNhanhNV::~DialogTuyenNhanhNV() = default;

void DialogTuyenNhanhNV::on_buttonBox_accepted()
{
    // No file (no current row in the grid): nothing to hire.
    if (m_hoSoId.isEmpty())
        return;
    const QString nguoiPheDuyet = ui->lineEditNguoiPheDuyet->text();
    const QString ghiChu = ui->lineEditGhiChu->text();
    const QString ngayVao = ui->dateEditBatDauLam->date().toString(QStringLiteral("yyyy-M-d"));
    // Column 1 holds the key. With no row chosen, currentIndex is -1, the index is invalid and the
    // key comes out as an empty string.
    const QString phongBan = m_phongBan->index(ui->comboBoxPhongBan->currentIndex(), 1).data().toString();
    const QString chucVu = m_chucVu->index(ui->comboBoxChucVu->currentIndex(), 1).data().toString();
    if (m_hoSo->tuyenNhanVien(m_hoSoId, chucVu, phongBan, ngayVao, ghiChu, nguoiPheDuyet)) {
        accept();
        return;
    }
    // A database error carries its own text; otherwise the file was already
    // hired or is gone.
    QString loi = DQReconnect::userText(m_hoSo->query.lastError()).trimmed();
    if (loi.isEmpty())
        loi = QStringLiteral("Hồ sơ này đã được tuyển hoặc không còn tồn tại.");
    Notifier::warning(this, QStringLiteral("Không thể tuyển nhân viên"), loi);
}

/*
 * Manages which staff accounts may deal with one customer. The left table lists accounts,
 * read-only; the right one lists this customer's grants through NhanVienTiepXucModel. Without the
 * adkd permission, neither list is read and both buttons are off. Adding a grant asks for the
 * permission again, appends a row with the customer and the username, and writes at once. Removing
 * a grant asks the same, but the removal stays pending until the next add or OK. OK stores
 * anything pending and closes only when that succeeds.
 */
#include "kd_createupdatenhanvientiepxuc.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_kd_createupdatenhanvientiepxuc.h"

#include "nhanvientiepxuc.h"
#include "nhanvientiepxucmodel.h"
#include "permissions.h"
#include "yeucauquyen.h"
#include "loadfailure.h"
#include "notifier.h"

#include <QHeaderView>
#include <QSqlError>
#include <QSqlQueryModel>
#include <dqreconnect.h>

namespace {
// This is the task text given to yeuCauQuyen, with the adkd key, before a grant is added or
// removed.
const char *const ViecCapQuyen = "cấp quyền tiếp xúc khách hàng";
}

// The permission is read once here and decides whether the lists are read and the buttons enabled;
// each add or remove checks it again.
KD_CreateUpdateNhanVienTiepXuc::KD_CreateUpdateNhanVienTiepXuc(const QString &khid, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_CreateUpdateNhanVienTiepXuc)
    , m_khid(khid)
    , m_ban(std::make_unique<NhanVienTiepXuc>())
    , m_taiKhoan(new SqlListModel(this))
    , m_duocChon(new NhanVienTiepXucModel(khid, this))
    , m_duocPhep(hasPermission(QLatin1String(PermissionKeys::adkd)))
{
    ui->setupUi(this);

    // The accounts are only chosen from: login and display name, read only
    // (no password hashes in memory, no edits of accounts from here).
    if (m_duocPhep) {
        Sql::setQuery(m_taiKhoan, QStringLiteral("SELECT USERNAME, TEN_NV FROM TAI_KHOAN ORDER BY USERNAME"));
        Sql::select(m_duocChon);
        // Empty, the grants would pass for none: a grant added to them, or
        // the OK, would rewrite them.
        LoadFailure::refuseUnlessRead(this, QStringLiteral("nhân viên được tiếp xúc khách hàng ") + m_khid,
                                      {m_taiKhoan, m_duocChon});
    }
    // The headers are set even when the lists were not read, so the tables still show titled
    // columns.
    m_duocChon->setHeaderData(NhanVienTiepXucModel::ColKhid, Qt::Horizontal, QStringLiteral("Mã khách hàng"));
    m_duocChon->setHeaderData(NhanVienTiepXucModel::ColTenNv, Qt::Horizontal,
                              QStringLiteral("Tên NV được cấp quyền"));

    ui->tableView->setModel(m_taiKhoan);
    ui->tableViewDuocChon->setModel(m_duocChon);
    // Only the staff name column of the grants stays visible.
    ui->tableViewDuocChon->hideColumn(NhanVienTiepXucModel::ColKhid);
    ui->tableViewDuocChon->hideColumn(NhanVienTiepXucModel::ColUsername);
    ui->tableViewDuocChon->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_taiKhoan->setHeaderData(0, Qt::Horizontal, QStringLiteral("Username"));
    m_taiKhoan->setHeaderData(1, Qt::Horizontal, QStringLiteral("Tên NV"));
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Grants change only through the two buttons.
    ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableViewDuocChon->setEditTriggers(QAbstractItemView::NoEditTriggers);

    ui->toolButtonAdd->setEnabled(m_duocPhep);
    ui->toolButtonRemove->setEnabled(m_duocPhep);
}

KD_CreateUpdateNhanVienTiepXuc::~KD_CreateUpdateNhanVienTiepXuc()
{
}

// All pending rows of the grants model are written together. On a failure, the reason is shown and
// the changes stay pending.
bool KD_CreateUpdateNhanVienTiepXuc::ghi()
{
    if (Sql::submitAll(m_duocChon))
        return true;
    Notifier::warning(this, QStringLiteral("Error"),
                      QStringLiteral("Không thể cập nhật danh sach nhân viên tiếp xúc cho khách hàng này.")
                          + DQReconnect::userText(m_duocChon->lastError()));
    return false;
}

void KD_CreateUpdateNhanVienTiepXuc::on_toolButtonAdd_clicked()
{
    const QModelIndex chon = ui->tableView->currentIndex();
    if (!chon.isValid())
        return;
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::adkd), this, QString::fromUtf8(ViecCapQuyen)))
        return;
    // The account's username is taken from column 0 of the selected row.
    const QString username = m_taiKhoan->index(chon.row(), 0).data().toString();
    // The new grant goes at the end; if insertRow fails, nothing has changed.
    const int row = m_duocChon->rowCount();
    if (!m_duocChon->insertRow(row))
        return;
    m_duocChon->setData(m_duocChon->index(row, NhanVienTiepXucModel::ColKhid), m_khid);
    m_duocChon->setData(m_duocChon->index(row, NhanVienTiepXucModel::ColUsername), username);
    // This write also stores any removal still pending; on a failure, ghi has already warned and
    // the new row stays pending.
    ghi();
}

void KD_CreateUpdateNhanVienTiepXuc::on_toolButtonRemove_clicked()
{
    const QModelIndex chon = ui->tableViewDuocChon->currentIndex();
    if (!chon.isValid())
        return;
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::adkd), this, QString::fromUtf8(ViecCapQuyen)))
        return;
    m_ban->clean();
    m_duocChon->removeRow(chon.row());
    // Kept pending: written by the next ">" or by OK, dropped by Cancel.
    m_duocChon->submit();
}

void KD_CreateUpdateNhanVienTiepXuc::on_buttonBox_accepted()
{
    // Stored first; on a failure the dialog stays open with the changes.
    if (!m_duocChon->isDirty() || ghi())
        accept();
}

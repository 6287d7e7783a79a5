/*
 * Lets someone holding the phân quyền right give one account permission groups and take them away.
 * The left tree lists every row of NHOM_QUYEN and the right one lists the account's groups;
 * m_daLuu records which right-hand ids are already in THUOC_NHOM. Double-clicking a left row only
 * adds it to the right list. The button later inserts just the ids missing from m_daLuu, in one
 * transaction. Deleting a membership, or a whole group, writes to the database at once and then
 * updates the lists and m_daLuu to match.
 */
#include "formphanquyen.h"
#include "sqllistmodel.h"

#include "dataaccess.h"
#include "ui_formphanquyen.h"

#include "formquyen.h"
#include "loadfailure.h"
#include "notifier.h"
#include "quyen.h"
#include "permissions.h"
#include "yeucauquyen.h"

#include <QAction>
#include <QDebug>
#include <QMenu>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStandardItem>
#include <QStandardItemModel>

namespace {
// Shown when either kind of delete fails; the user never sees the database's own text.
const QString kLoiThuHoi = QStringLiteral("Khong the thu hoi quyen cua nhan vien luc nay xin thu lai sau");
}

FormPhanQuyen::FormPhanQuyen(const QString &userName, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormPhanQuyen)
    , m_userName(userName)
    , m_tatCaNhom(new SqlListModel(this))
    , m_nhomCuaNv(new QStandardItemModel(this))
    , m_menu(new QMenu(this))
    , m_menuQuyen(new QMenu(this))
    , m_xoa(new QAction(QStringLiteral("Xóa"), this))
    , m_xoaQuyen(new QAction(QStringLiteral("Xóa"), this))
{
    ui->setupUi(this);

    // The right is read once, when the form is built. Each action that writes asks again through
    // kiemTraQuyen, which shows the refusal box itself.
    m_duocPhep = hasPermission(QLatin1String(PermissionKeys::phanQuyen));
    if (m_duocPhep) {
        // Column 0 is the group id and column 1 its description; datTieuDe, the double-click
        // handler and onclickxoaQuyen all rely on that order.
        Sql::setQuery(m_tatCaNhom, QStringLiteral("select NHOMQUYENID,MO_TA from NHOM_QUYEN"));
        // Without either list the account's groups would pass for none.
        QString loi;
        if (!napNhomCuaNhanVien(&loi))
            LoadFailure::refuse(this, QStringLiteral("nhóm quyền của tài khoản ") + m_userName, loi);
        else
            LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách nhóm quyền"), {m_tatCaNhom});
    } else {
        // Without the right nothing is listed and nothing can be stored.
        ui->pushButton->setEnabled(false);
        ui->treeViewQuyenuyen->setEnabled(false);
        ui->treeViewCoQuyenoQuyen->setEnabled(false);
    }
    // Runs whether or not the right is held, so the headers are set even on an empty list.
    datTieuDe();
    m_nhomCuaNv->setHorizontalHeaderLabels({QStringLiteral("Mã nhóm"), QStringLiteral("Mô tả")});

    m_menu->addAction(m_xoa);
    m_menuQuyen->addAction(m_xoaQuyen);
    ui->treeViewCoQuyenoQuyen->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->treeViewQuyenuyen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->treeViewCoQuyenoQuyen, &QWidget::customContextMenuRequested, this, &FormPhanQuyen::customMenuRequested);
    connect(ui->treeViewQuyenuyen, &QWidget::customContextMenuRequested, this, &FormPhanQuyen::customMenuRequestedQuyen);
    connect(m_xoa, &QAction::triggered, this, &FormPhanQuyen::onclickxoa);
    connect(m_xoaQuyen, &QAction::triggered, this, &FormPhanQuyen::onclickxoaQuyen);

    ui->treeViewCoQuyenoQuyen->setModel(m_nhomCuaNv);
    ui->treeViewQuyenuyen->setModel(m_tatCaNhom);
    ui->treeViewCoQuyenoQuyen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->treeViewCoQuyenoQuyen->setRootIsDecorated(false);
    ui->treeViewQuyenuyen->setRootIsDecorated(false);
}

FormPhanQuyen::~FormPhanQuyen()
{
}

bool FormPhanQuyen::kiemTraQuyen(QWidget *parent)
{
    return yeuCauQuyen(QLatin1String(PermissionKeys::phanQuyen), parent, QStringLiteral("phân quyền"));
}

// Headers of the all-groups list; onclickxoaQuyen calls this again after Sql::rerun re-reads that
// list.
void FormPhanQuyen::datTieuDe()
{
    m_tatCaNhom->setHeaderData(0, Qt::Horizontal, QStringLiteral("Mã nhóm quyền"));
    m_tatCaNhom->setHeaderData(1, Qt::Horizontal, QStringLiteral("Mô tả"));
}

// The WHERE on TAI_KHOAN.USERNAME keeps only rows whose joins matched, so only groups the account
// belongs to come back. The rows are appended to m_nhomCuaNv without clearing it first, and each
// id also goes into m_daLuu; on_pushButton_clicked later treats those ids as already stored.
bool FormPhanQuyen::napNhomCuaNhanVien(QString *loi)
{
    m_query.clear();
    if (!Sql::exec(m_query,
                   QStringLiteral("select NHOM_QUYEN.NHOMQUYENID,MO_TA from NHOM_QUYEN "
                                  "LEFT JOIN THUOC_NHOM on THUOC_NHOM.NHOMQUYENID = NHOM_QUYEN.NHOMQUYENID "
                                  "LEFT join TAI_KHOAN on TAI_KHOAN.USERNAME = THUOC_NHOM.USERNAME "
                                  "where TAI_KHOAN.USERNAME = ?"),
                   {m_userName}, loi)) {
        qDebug() << "Khong the lay nhom quyen cua nhan vien" << *loi;
        return false;
    }
    while (m_query.next()) {
        const QString id = m_query.value(0).toString();
        // A membership stored twice is shown once.
        if (m_daLuu.contains(id))
            continue;
        m_daLuu.insert(id);
        m_nhomCuaNv->appendRow({new QStandardItem(id), new QStandardItem(m_query.value(1).toString())});
    }
    return true;
}

void FormPhanQuyen::on_treeViewQuyenuyen_doubleClicked(const QModelIndex &index)
{
    if (!m_duocPhep || !index.isValid())
        return;
    // The group is only added to the right-hand list, not stored; a group already listed there,
    // stored or not, is not added twice.
    const QString id = m_tatCaNhom->index(index.row(), 0).data().toString();
    if (!m_nhomCuaNv->findItems(id, Qt::MatchExactly, 0).isEmpty())
        return;
    m_nhomCuaNv->appendRow({new QStandardItem(id),
                            new QStandardItem(m_tatCaNhom->index(index.row(), 1).data().toString())});
}

void FormPhanQuyen::on_treeViewQuyenuyen_entered(const QModelIndex &index)
{
    if (!m_duocPhep || !index.isValid())
        return;
    // The group's id is converted to int for FormQuyen; the modal exec blocks until the dialog
    // closes, and WA_DeleteOnClose then frees it.
    auto *f = new FormQuyen(this);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->hienThiNhomQuyen(m_tatCaNhom->index(index.row(), 0).data().toInt());
    f->exec();
}

void FormPhanQuyen::on_pushButton_clicked()
{
    if (!kiemTraQuyen(this))
        return;
    // Only the groups added since the window opened are stored, all of them
    // or none.
    QList<QString> moi;
    // Any right-hand id missing from m_daLuu is new. For example, with m_daLuu holding {1, 3} and
    // rows 1, 3 and 7 shown, only 7 is inserted.
    for (int r = 0; r < m_nhomCuaNv->rowCount(); ++r) {
        const QString id = m_nhomCuaNv->index(r, 0).data().toString();
        if (!m_daLuu.contains(id))
            moi.append(id);
    }
    if (moi.isEmpty()) {
        close();
        return;
    }
    QString loi;
    {
        // The Transaction lives only inside this block. On a failed begin the loop never runs; on
        // a failed insert, loop and commit are both skipped and the error text is kept for the
        // warning below.
        Transaction tx;
        if (!tx.ok())
            loi = tx.errorText();
        m_query.clear();
        for (int i = 0; tx.ok() && i < moi.size(); ++i) {
            QString err;
            if (!Sql::exec(m_query, QStringLiteral("INSERT INTO THUOC_NHOM (NHOMQUYENID, USERNAME)VALUES (?, ?) "),
                           {moi.at(i).toInt(), m_userName}, &err)) {
                loi = QStringLiteral("Nhóm %1: %2").arg(moi.at(i), err);
                qDebug() << err;
                break;
            }
        }
        if (loi.isEmpty() && !tx.commit())
            loi = tx.errorText();
    }
    if (!loi.isEmpty()) {
        Notifier::warning(this, QStringLiteral("Lỗi cập nhật"),
                          QStringLiteral("Không thể thêm nhóm quyền cho nhân viên, chưa nhóm nào được lưu.\n") + loi);
        return;
    }
    // Only after a successful commit do the new ids count as stored. After a failure they stay
    // outside m_daLuu, so the next click tries them again.
    for (const QString &id : moi)
        m_daLuu.insert(id);
    close();
}

void FormPhanQuyen::customMenuRequested(const QPoint &pos)
{
    m_menu->popup(ui->treeViewCoQuyenoQuyen->viewport()->mapToGlobal(pos));
}

void FormPhanQuyen::customMenuRequestedQuyen(const QPoint &pos)
{
    m_menuQuyen->popup(ui->treeViewQuyenuyen->viewport()->mapToGlobal(pos));
}

void FormPhanQuyen::onclickxoa()
{
    if (!kiemTraQuyen(this))
        return;
    // A membership is removed from THUOC_NHOM right away, not when the button is pressed. For a
    // row added this session and never stored, the delete matches nothing and the row simply
    // disappears.
    const QModelIndex cur = ui->treeViewCoQuyenoQuyen->currentIndex();
    if (!cur.isValid())
        return;
    const int row = cur.row();
    const QString id = m_nhomCuaNv->index(row, 0).data().toString();
    m_query.clear();
    QString loi;
    if (!Sql::exec(m_query,
                   QStringLiteral("delete from THUOC_NHOM where USERNAME = :username and NHOMQUYENID =:quyenid"),
                   {m_userName, id.toInt()}, &loi)) {
        qDebug() << loi;
        Notifier::warning(this, QStringLiteral("Loi"), kLoiThuHoi);
        return;
    }
    qDebug() << m_query.lastQuery();
    // Dropping the id from m_daLuu means that adding the group again later counts as new and is
    // inserted again.
    m_daLuu.remove(id);
    m_nhomCuaNv->removeRow(row);
}

void FormPhanQuyen::onclickxoaQuyen()
{
    if (!kiemTraQuyen(this))
        return;
    const QModelIndex cur = ui->treeViewQuyenuyen->currentIndex();
    if (!cur.isValid())
        return;
    const QString id = m_tatCaNhom->index(cur.row(), 0).data().toString();
    const QString ten = m_tatCaNhom->index(cur.row(), 1).data().toString();

    if (!Notifier::ask(this, QStringLiteral("Xóa nhóm quyền"),
                       QStringLiteral("Bạn có chắc xóa nhóm quyền \"%1\" (mã %2) không? Mọi nhân viên thuộc nhóm sẽ "
                                      "mất các quyền của nhóm.")
                           .arg(ten, id)))
        return;

    Quyen quyen;
    // Quyen::xoaNhomQuyen removes the group itself, not just this account's membership; the user
    // confirmed that in the question above.
    if (!quyen.xoaNhomQuyen(id.toInt())) {
        Notifier::warning(this, QStringLiteral("Loi"), kLoiThuHoi);
        return;
    }
    // After the list is re-read, the deleted group is also taken out of the right-hand list and
    // out of m_daLuu, so a later save does not try to insert it.
    Sql::rerun(m_tatCaNhom);
    datTieuDe();
    const QList<QStandardItem *> cuaNv = m_nhomCuaNv->findItems(id, Qt::MatchExactly, 0);
    for (QStandardItem *it : cuaNv)
        m_nhomCuaNv->removeRow(it->row());
    m_daLuu.remove(id);
}

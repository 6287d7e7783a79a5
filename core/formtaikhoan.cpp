/*
 * Shows every account in an editable grid behind a CustomProxyModel, and lets the clerk add an
 * account from the entry fields, delete one, reset its password or open its group assignment.
 * Adding and deleting go through the TaiKhoan object, and the table model is selected again after
 * each change. The constructor reads the rights once to decide whether the list loads and whether
 * cells are editable. Each action asks for its own right again when it is triggered. Delete and
 * password reset act on the user name in column 0 of the current row.
 */
#include "formtaikhoan.h"
#include "atoncetablemodel.h"
#include "dataaccess.h"
#include "ui_formtaikhoan.h"

#include "customproxymodel.h"
#include "dialogdoimatkhau.h"
#include "formphanquyen.h"
#include "loadfailure.h"
#include "notifier.h"
#include "permissions.h"
#include "taikhoan.h"
#include "yeucauquyen.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QSqlTableModel>

namespace {

// The account table as the grid shows it: a cell is written as soon as it
// is edited (as every grid's rows, on a session that talks utf8mb4, stored
// as typed at the server's statement limit too). The user name (the key
// other tables refer to) and the password hash are never edited in place,
// and nothing is without the right to change account data.
class BangTaiKhoan : public AtOnceTableModel<QSqlTableModel>
{
public:
    BangTaiKhoan(QObject *parent, bool choSua)
        : AtOnceTableModel<QSqlTableModel>(parent, QSqlDatabase::database())
        , m_choSua(choSua)
    {
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QSqlTableModel::flags(index);
        // By the header order, columns 0 and 1 are the user name and the password hash. With
        // choSua false no column is editable, so under OnFieldChange nothing from the grid reaches
        // the database.
        if (!m_choSua || index.column() == 0 || index.column() == 1)
            f &= ~Qt::ItemIsEditable;
        return f;
    }

private:
    bool m_choSua;
};

// Turns a permission key constant into the QString that the permission checks take, reading the
// key as Latin-1.
QString quyen(const char *key)
{
    return QLatin1String(key);
}

} // namespace

FormTaiKhoan::FormTaiKhoan(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormTaiKhoan)
    , m_taiKhoan(new TaiKhoan(this))
    , m_model(nullptr)
    , m_proxy(new CustomProxyModel(this))
    , m_menu(new QMenu(this))
    , m_doiMatKhau(new QAction(QStringLiteral("Đổi mật khẩu"), this))
    , m_xoa(new QAction(QStringLiteral("Xóa Tài Khoản"), this))
{
    ui->setupUi(this);

    // taoTK gates the whole window, and cell editing also needs thaiDoiTK. A user holding only
    // thaiDoiTK still gets the disabled, unloaded window.
    m_duocPhep = hasPermission(quyen(PermissionKeys::taoTK));
    m_model = new BangTaiKhoan(this, m_duocPhep && hasPermission(quyen(PermissionKeys::thaiDoiTK)));
    Sql::setTable(m_model, QStringLiteral("TAI_KHOAN"));
    // OnFieldChange writes each edited cell to the server as soon as its editor commits, so there
    // is no separate save step.
    m_model->setEditStrategy(QSqlTableModel::OnFieldChange);
    if (m_duocPhep) {
        Sql::select(m_model);
        LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách tài khoản"), {m_model});
    } else {
        // Without the right the accounts are not even listed.
        for (QWidget *w : findChildren<QWidget *>()) {
            if (w != ui->pushButtonDong)
                w->setEnabled(false);
        }
        ui->pushButtonDong->setEnabled(true);
    }

    // Columns 6, 7 and 8 (phone, authorization number and may-sign, by the header order below) are
    // entered in the proxy's rawColumns before the source model is attached.
    m_proxy->rawColumns->insert(6, true);
    m_proxy->rawColumns->insert(8, true);
    m_proxy->rawColumns->insert(7, true);
    m_proxy->setSourceModel(m_model);
    ui->tableViewTaiKhoan->setModel(m_proxy);
    // A double click opens the group assignment; editing starts on a click
    // into the selected cell or a key.
    ui->tableViewTaiKhoan->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed);

    setWindowTitle(QStringLiteral("Tài khoản"));
    ui->capNhat->hide();

    m_menu->addAction(m_doiMatKhau);
    m_menu->addAction(m_xoa);
    QHeaderView *rowHeader = ui->tableViewTaiKhoan->verticalHeader();
    rowHeader->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu belongs to the row header, not the cells, so a right click on a row number picks
    // the account.
    connect(rowHeader, &QWidget::customContextMenuRequested, this, &FormTaiKhoan::customMenuRequested);
    connect(m_xoa, &QAction::triggered, this, &FormTaiKhoan::xoaMotTaiKhoan);
    connect(m_doiMatKhau, &QAction::triggered, this, &FormTaiKhoan::mo_formDoiMatKhau);

    ui->tableViewTaiKhoan->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const QStringList tieuDe = {QStringLiteral("User Name"),
                                QStringLiteral("Pass"),
                                QStringLiteral("Tên NV"),
                                QStringLiteral("Ghi chú"),
                                QStringLiteral("Là nam"),
                                QStringLiteral("Địa chỉ"),
                                QStringLiteral("Điện thoại"),
                                QStringLiteral("Số giấy ủy quyền"),
                                QStringLiteral("Có thể đứng tên trên HĐ"),
                                QStringLiteral("Chức vụ")};
    for (int c = 0; c < tieuDe.size(); ++c)
        m_model->setHeaderData(c, Qt::Horizontal, tieuDe.at(c));
    // The password column (1) and the sex flag (4) are only hidden in the view and stay in the
    // model.
    ui->tableViewTaiKhoan->hideColumn(1);
    ui->tableViewTaiKhoan->hideColumn(4);
}

FormTaiKhoan::~FormTaiKhoan()
{
    // Detaches the view from the proxy before the window's child objects, the proxy and model
    // among them, are deleted.
    ui->tableViewTaiKhoan->setModel(nullptr);
}

bool FormTaiKhoan::kiemTraQuyen(QWidget *parent)
{
    return yeuCauQuyen(quyen(PermissionKeys::taoTK), parent, QStringLiteral("quản lý tài khoản"));
}

QString FormTaiKhoan::userNameHienTai() const
{
    // With no current cell this returns an empty string, which every caller takes as nothing to
    // act on. The name is read in the edit role through the proxy row, so display formatting does
    // not alter it.
    const QModelIndex cur = ui->tableViewTaiKhoan->currentIndex();
    if (!cur.isValid())
        return QString();
    return m_proxy->index(cur.row(), 0).data(Qt::EditRole).toString();
}

void FormTaiKhoan::on_pushButtonThemTaiKHoan_clicked()
{
    // An empty full name ends the click silently, before the right is checked or any message
    // appears.
    if (ui->lineEditHoTen->text().isEmpty())
        return;
    if (!kiemTraQuyen(this))
        return;
    // Only the trimmed text is tested; the stored user name is the text as typed, spaces included.
    if (ui->lineEditUseName->text().trimmed().isEmpty()) {
        Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Chưa nhập tên đăng nhập (User Name)"));
        return;
    }
    m_taiKhoan->userName = ui->lineEditUseName->text();
    m_taiKhoan->password = ui->lineEditPass->text();
    m_taiKhoan->diaChiNv = ui->plainTextEditDiaChi->toPlainText();
    m_taiKhoan->tenNv = ui->lineEditHoTen->text();
    // A partially checked box counts as checked.
    m_taiKhoan->gioiTinh = ui->checkBoxGioiTinh->checkState() != Qt::Unchecked;
    m_taiKhoan->tel = ui->lineEditTel->text();
    const bool ok = m_taiKhoan->createAccount();
    // The typed password is not kept beyond the insert.
    m_taiKhoan->password.clear();
    if (!ok) {
        Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Không thể thêm tài khoản mới"));
        return;
    }
    // The fields are cleared only after a successful insert, so a failed one leaves the entry in
    // place for another try.
    ui->lineEditUseName->clear();
    ui->lineEditPass->clear();
    ui->plainTextEditDiaChi->clear();
    ui->lineEditHoTen->clear();
    ui->lineEditTel->clear();
    ui->checkBoxGioiTinh->setChecked(false);
    Sql::select(m_model);
}

void FormTaiKhoan::on_tableViewTaiKhoan_doubleClicked(const QModelIndex &index)
{
    // This needs the group-assignment right rather than taoTK. The window is deleted when closed,
    // so each double click opens a fresh one for the user name in column 0 of the clicked row.
    if (!index.isValid() || !FormPhanQuyen::kiemTraQuyen(this))
        return;
    const QString userName = m_proxy->index(index.row(), 0).data(Qt::EditRole).toString();
    auto *f = new FormPhanQuyen(userName);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setWindowTitle(QStringLiteral("Phân quyền cho nhân viên: ") + userName);
    f->show();
}

void FormTaiKhoan::on_capNhat_clicked()
{
}

void FormTaiKhoan::customMenuRequested(const QPoint &pos)
{
    QWidget *viewport = ui->tableViewTaiKhoan->viewport();
    m_menu->popup(viewport->mapToGlobal(pos));
    // Making the clicked row current is what lets delete and password reset find the account. A
    // click below the last row sets an invalid index, and both actions then do nothing.
    ui->tableViewTaiKhoan->setCurrentIndex(ui->tableViewTaiKhoan->indexAt(pos));
}

void FormTaiKhoan::xoaMotTaiKhoan()
{
    // The right is asked for again, and the confirmation names the account before deleteAccount
    // runs. A failure shows TaiKhoan's error text and leaves the list as it was.
    if (!kiemTraQuyen(this))
        return;
    const QString userName = userNameHienTai();
    if (userName.isEmpty())
        return;
    if (!Notifier::ask(this, QString(), QStringLiteral("Bạn có chắc xóa tài khoản \"%1\" không?").arg(userName),
                       {QStringLiteral("Yeah!"), QStringLiteral("Nope")}, QMessageBox::NoIcon))
        return;
    if (!m_taiKhoan->deleteAccount(userName)) {
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Không thể xóa tài khoản %1. %2").arg(userName, m_taiKhoan->loi()));
        return;
    }
    Sql::select(m_model);
}

void FormTaiKhoan::mo_formDoiMatKhau()
{
    // Password reset needs thaiDoiTK, while delete needs taoTK, so a user may hold either action
    // without the other.
    if (!yeuCauQuyen(quyen(PermissionKeys::thaiDoiTK), this, QStringLiteral("thay đổi tài khoản của người khác")))
        return;
    const QString userName = userNameHienTai();
    if (userName.isEmpty())
        return;
    auto *d = new DialogDoiMatKhau(userName, true, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // Name and phone may have changed.
    connect(d, &QDialog::accepted, m_model, &QSqlTableModel::select);
    d->show();
}

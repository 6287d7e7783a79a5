/*
 * Edits one permission group: its name (MO_TA) and its COQUYEN text. COQUYEN is a JSON object
 * holding a true flag for each checked permission box. It also holds three department maps, one
 * per RightsDocument key, each mapping a department id to its name. hienThiNhomQuyen loads an
 * existing group into the boxes and lists. layGiaTri rebuilds the JSON from the boxes and lists
 * into m_quyen. The two buttons then store it through Quyen, as a new group or over the loaded
 * one. Departments are picked by double-clicking the shared PHONG_BAN list and removed from the
 * context menu of each chosen list.
 */
#include "formquyen.h"
#include "sqllistmodel.h"
#include "ui_formquyen.h"

#include "dataaccess.h"
#include "loadfailure.h"
#include "notifier.h"
#include "quyen.h"
#include "permissions.h"
#include "yeucauquyen.h"

#include <QAction>
#include <QCheckBox>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QMenu>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStandardItem>
#include <QStandardItemModel>

namespace {
// Names of the three department sub-objects inside COQUYEN. The same names are used when reading
// in hienThiNhomQuyen and when writing in layGiaTri.
const char *const kChamCong = RightsDocument::chamCong;
const char *const kTinhLuong = RightsDocument::tinhLuong;
const char *const kDanhSach = RightsDocument::danhSach;
} // namespace

// Each pair is a checkbox's object name and the JSON key its state is stored under. The list is
// built once, on first use. A box that hop cannot find is skipped both when loading and when
// saving.
const QList<QPair<QString, QString>> &FormQuyen::hopQuyen()
{
    static const QList<QPair<QString, QString>> ds = {
        {QStringLiteral("nvCapSo"), QLatin1String(PermissionKeys::capSo)},
        {QStringLiteral("nvTraSo"), QLatin1String(PermissionKeys::traSo)},
        {QStringLiteral("nvTaoHd"), QLatin1String(PermissionKeys::taoHD)},
        {QStringLiteral("nvChiTiet"), QLatin1String(PermissionKeys::xemChiTietNV)},
        {QStringLiteral("nvSTK"), QLatin1String(PermissionKeys::thayDoiTKNH)},
        {QStringLiteral("nvQuyDinhLuong"), QLatin1String(PermissionKeys::quyDinhLuong)},
        {QStringLiteral("nvTaoThuViec"), QLatin1String(PermissionKeys::taoHDThuViec)},
        {QStringLiteral("nvXemSN"), QLatin1String(PermissionKeys::xemSinhNhat)},
        {QStringLiteral("nvXemHDganHethan"), QLatin1String(PermissionKeys::HDGanHetHan)},
        {QStringLiteral("nvTamUng"), QLatin1String(PermissionKeys::tamUng)},
        {QStringLiteral("checkBoxXemVaTimTatCa"), QLatin1String(PermissionKeys::timvaxem)},
        {QStringLiteral("checkBoxXemFromNhavien"), QLatin1String(PermissionKeys::xemFormNV)},
        {QStringLiteral("thietLapHeSo"), QLatin1String(PermissionKeys::quiDinhHeSo)},
        {QStringLiteral("phanQuyen"), QLatin1String(PermissionKeys::phanQuyen)},
        {QStringLiteral("taoTK"), QLatin1String(PermissionKeys::taoTK)},
        {QStringLiteral("thayDoiTTTK"), QLatin1String(PermissionKeys::thaiDoiTK)},
        {QStringLiteral("tlXem"), QLatin1String(PermissionKeys::xemTinhLuong)},
        {QStringLiteral("checkBoxSuaNgayPhep"), QLatin1String(PermissionKeys::suangayphep)},
        {QStringLiteral("checkBoxXemNgayNghiCL"), QLatin1String(PermissionKeys::xemnpconlai)},
        {QStringLiteral("QLHopDong"), QLatin1String(PermissionKeys::qlHD)},
        {QStringLiteral("checkBoxQLhocthuviec"), QLatin1String(PermissionKeys::qlThuViec)},
        {QStringLiteral("QLTuyenNV"), QLatin1String(PermissionKeys::qlTuyenNV)},
        {QStringLiteral("checkBoxQlquyetDinh"), QLatin1String(PermissionKeys::qlQuyetDinh)},
        {QStringLiteral("QLNghiLuu"), QLatin1String(PermissionKeys::qlNghiLuu)},
        {QStringLiteral("QLTamung"), QLatin1String(PermissionKeys::qlTamUng)},
        {QStringLiteral("mnQuyen"), QLatin1String(PermissionKeys::Quyen)},
        {QStringLiteral("checkBoxThuong"), QLatin1String(PermissionKeys::qlthuong)},
        {QStringLiteral("checkBoxCaiDatSQL"), QLatin1String(PermissionKeys::SSQL)},
        {QStringLiteral("checkBoxChinhMauBC"), QLatin1String(PermissionKeys::chinhmaubc)},
        {QStringLiteral("checkBoxAdminKd"), QLatin1String(PermissionKeys::adkd)},
    };
    return ds;
}

FormQuyen::FormQuyen(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::FormQuyen)
    , m_quyen(new Quyen(this))
    , m_phongBan(new SqlListModel(this))
    , m_chonCC(new QStandardItemModel(this))
    , m_chonTL(new QStandardItemModel(this))
    , m_chonDS(new QStandardItemModel(this))
    , m_menuCC(new QMenu(this))
    , m_menuTL(new QMenu(this))
    , m_menuDS(new QMenu(this))
    , m_xoaCC(new QAction(QStringLiteral("Xóa"), this))
    , m_xoaTL(new QAction(QStringLiteral("Xóa"), this))
    , m_xoaDS(new QAction(QStringLiteral("Xóa"), this))
{
    ui->setupUi(this);
    m_menuCC->addAction(m_xoaCC);
    m_menuTL->addAction(m_xoaTL);
    m_menuDS->addAction(m_xoaDS);

    ui->listViewChamCongCC_CQ->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->listViewChamCongTL_CQ->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->listViewChamCongDS_CQ->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->listViewChamCongCC_CQ, &QWidget::customContextMenuRequested, this, &FormQuyen::customMenuRequestedCC);
    connect(ui->listViewChamCongTL_CQ, &QWidget::customContextMenuRequested, this, &FormQuyen::customMenuRequestedTL);
    connect(ui->listViewChamCongDS_CQ, &QWidget::customContextMenuRequested, this, &FormQuyen::customMenuRequestedDS);
    connect(m_xoaCC, &QAction::triggered, this, &FormQuyen::xoaCC);
    connect(m_xoaTL, &QAction::triggered, this, &FormQuyen::xoaTL);
    connect(m_xoaDS, &QAction::triggered, this, &FormQuyen::xoaDS);

    // The bracketed part of the title is the class name that the meta-object reports for this
    // dialog.
    setWindowTitle(QStringLiteral("Quyền [") + QLatin1String(metaObject()->className()) + QStringLiteral("]"));

    // Without the right the department query is never run, so the lists stay empty.
    // hienThiNhomQuyen also returns early, and only the disabled controls are left.
    m_duocPhep = hasPermission(QLatin1String(PermissionKeys::phanQuyen));
    if (m_duocPhep) {
        Sql::setQuery(m_phongBan, QStringLiteral("select TEN_PHONG_BAN,PHONGBANID from PHONG_BAN"));
        if (m_phongBan->lastError().isValid())
            qDebug() << "Khong the lay danh sach phong ban" << m_phongBan->lastError().text();
        // A group's departments are chosen from this list: without it a
        // group would be saved without them.
        LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách phòng ban"), {m_phongBan});
    } else {
        // Nothing of the rights system is shown or saved without the right.
        ui->lineEditTen->setEnabled(false);
        ui->scrollArea->setEnabled(false);
        ui->pushButton_2->setEnabled(false);
    }

    // All three department lists show one model: column 0 holds the department name, and column 1
    // holds PHONGBANID, which themPhongBan reads as the key.
    ui->listViewPhongBanCC->setModel(m_phongBan);
    ui->listViewPhongBanTL->setModel(m_phongBan);
    ui->listViewPhongBanDS->setModel(m_phongBan);
    ui->listViewChamCongCC_CQ->setModel(m_chonCC);
    ui->listViewChamCongTL_CQ->setModel(m_chonTL);
    ui->listViewChamCongDS_CQ->setModel(m_chonDS);
    for (QListView *v : {ui->listViewPhongBanCC, ui->listViewPhongBanTL, ui->listViewPhongBanDS,
                         ui->listViewChamCongCC_CQ, ui->listViewChamCongTL_CQ, ui->listViewChamCongDS_CQ})
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The update button appears only after a group has been loaded or added with a positive id, so
    // it can never run before m_nhomQuyenId is set by one of those paths.
    ui->pushButtonCapNhat->hide();
    ui->groupBoxNhanVien->hide();
}

FormQuyen::~FormQuyen()
{
}

bool FormQuyen::kiemTraQuyen(QWidget *parent)
{
    return yeuCauQuyen(QLatin1String(PermissionKeys::phanQuyen), parent, QStringLiteral("phân quyền"));
}

// Looks the box up by object name anywhere among the dialog's children; the result is null when no
// such box exists.
QCheckBox *FormQuyen::hop(const QString &tenHop) const
{
    return findChild<QCheckBox *>(tenHop);
}

// The group is loaded only when its row is found. On a failed statement or a missing row,
// m_nhomQuyenId and the controls stay as they were. Rows are appended to the chosen lists without
// clearing them first, and boxes are only ever checked, never unchecked.
void FormQuyen::hienThiNhomQuyen(int nhomQuyenId)
{
    if (!m_duocPhep)
        return;
    m_query.clear();
    if (!Sql::exec(m_query, QStringLiteral("select NHOMQUYENID,COQUYEN,MO_TA from NHOM_QUYEN where NHOMQUYENID = :id"),
                   {nhomQuyenId})) {
        qDebug() << "Khong the lay thong tin quyen " << m_query.lastError().text();
        return;
    }
    if (!m_query.next())
        return;
    m_nhomQuyenId = nhomQuyenId;
    ui->lineEditTen->setText(m_query.value(2).toString());

    // Text that is not valid JSON gives an empty object, so the form then shows no departments and
    // no checked boxes. Each sub-object's values go to column 0 and its keys to column 1, the same
    // layout layGiaTri writes back. QJsonObject keeps keys sorted, so the departments come back
    // ordered by their id text.
    const QJsonObject doc = QJsonDocument::fromJson(m_query.value(1).toByteArray()).object();
    const QList<QPair<const char *, QStandardItemModel *>> danhSach = {
        {kDanhSach, m_chonDS}, {kChamCong, m_chonCC}, {kTinhLuong, m_chonTL}};
    for (const auto &ds : danhSach) {
        const QJsonObject phongBan = doc.value(QLatin1String(ds.first)).toObject();
        for (auto it = phongBan.constBegin(); it != phongBan.constEnd(); ++it)
            ds.second->appendRow({new QStandardItem(it.value().toString()), new QStandardItem(it.key())});
    }
    for (const auto &hq : hopQuyen()) {
        // Only a value exactly equal to true checks a box; any other value, or a missing key,
        // leaves the box as it was.
        if (doc.value(hq.second) == QJsonValue(true)) {
            if (QCheckBox *h = hop(hq.first))
                h->setChecked(true);
        }
    }
    ui->pushButtonCapNhat->show();
}

void FormQuyen::layGiaTri()
{
    m_quyen->coQuyen.clear();
    m_quyen->moTa = ui->lineEditTen->text();

    QJsonObject doc;
    // This box's state is written under its object name whether it is checked or not, while the
    // loop below writes only checked boxes, as true.
    doc.insert(ui->nvChiTiet->objectName(), ui->nvChiTiet->isChecked());

    // Each chosen list becomes an object that maps column 1 to column 0. For example, a row with
    // name "Kế toán" and id "3" becomes "3": "Kế toán". Because rows with the same id are refused
    // by themPhongBan, no key is lost.
    auto phongBan = [](const QStandardItemModel *chon) {
        QJsonObject o;
        for (int r = 0; r < chon->rowCount(); ++r)
            o.insert(chon->index(r, 1).data().toString(), chon->index(r, 0).data().toString());
        return o;
    };
    const QJsonObject chamCong = phongBan(m_chonCC);
    const QJsonObject tinhLuong = phongBan(m_chonTL);
    const QJsonObject danhSach = phongBan(m_chonDS);

    for (const auto &hq : hopQuyen()) {
        const QCheckBox *h = hop(hq.first);
        if (h && h->isChecked())
            doc.insert(hq.second, true);
    }
    doc.insert(QLatin1String(kChamCong), chamCong);
    doc.insert(QLatin1String(kTinhLuong), tinhLuong);
    doc.insert(QLatin1String(kDanhSach), danhSach);
    // The whole COQUYEN text is rebuilt every time from the current controls, so nothing of the
    // previously stored JSON survives unless it is on the form.
    m_quyen->coQuyen = QJsonDocument(doc).toJson();
}

void FormQuyen::on_pushButton_2_clicked()
{
    if (!kiemTraQuyen(this))
        return;
    layGiaTri();
    if (!m_quyen->themNhomQuyen()) {
        Notifier::warning(this, QStringLiteral("Lỗi cập nhật"),
                          QStringLiteral("Không thể thêm nhóm quyền mới: ") + m_quyen->loi());
        return;
    }
    // The new group is now the loaded one: a second "Thêm mới " would only
    // make a copy, further changes go through "Cập nhật".
    m_nhomQuyenId = m_quyen->idMoi();
    ui->pushButton_2->setEnabled(false);
    // The update button is shown only when idMoi gave a positive id; otherwise the add button
    // stays disabled and neither button is usable.
    if (m_nhomQuyenId > 0)
        ui->pushButtonCapNhat->show();
    Notifier::information(this, QStringLiteral("Thông báo"), QStringLiteral("Đã thêm nhóm quyền mới"));
}

void FormQuyen::on_pushButtonCapNhat_clicked()
{
    if (!kiemTraQuyen(this))
        return;
    // Does nothing while m_nhomQuyenId is negative, so an update always targets a group that was
    // loaded or added in this dialog.
    if (m_nhomQuyenId < 0)
        return;
    layGiaTri();
    if (!m_quyen->capNhatNhomQuyen(m_nhomQuyenId)) {
        Notifier::warning(this, QStringLiteral("Lỗi cập nhật"),
                          QStringLiteral("Không thể cập nhật nhóm quyền: ") + m_quyen->loi());
        return;
    }
    Notifier::information(this, QStringLiteral("Thông báo"), QStringLiteral("Đã cập nhật nhóm quyền"));
}

// Takes the name from column 0 and the id from column 1 of the shared department list. A
// department whose id is already in column 1 of the chosen list is not added again.
void FormQuyen::themPhongBan(QStandardItemModel *chon, const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QString ma = m_phongBan->index(index.row(), 1).data().toString();
    const QString ten = m_phongBan->index(index.row(), 0).data().toString();
    if (!chon->findItems(ma, Qt::MatchExactly, 1).isEmpty())
        return;
    chon->appendRow({new QStandardItem(ten), new QStandardItem(ma)});
}

void FormQuyen::on_listViewPhongBanCC_doubleClicked(const QModelIndex &index)
{
    themPhongBan(m_chonCC, index);
}

void FormQuyen::on_listViewPhongBanTL_doubleClicked(const QModelIndex &index)
{
    themPhongBan(m_chonTL, index);
}

void FormQuyen::on_listViewPhongBanDS_doubleClicked(const QModelIndex &index)
{
    themPhongBan(m_chonDS, index);
}

void FormQuyen::customMenuRequestedCC(const QPoint &pos)
{
    m_menuCC->popup(ui->listViewChamCongCC_CQ->viewport()->mapToGlobal(pos));
}

void FormQuyen::customMenuRequestedTL(const QPoint &pos)
{
    m_menuTL->popup(ui->listViewChamCongTL_CQ->viewport()->mapToGlobal(pos));
}

void FormQuyen::customMenuRequestedDS(const QPoint &pos)
{
    m_menuDS->popup(ui->listViewChamCongDS_CQ->viewport()->mapToGlobal(pos));
}

void FormQuyen::xoaPhongBan(QListView *view, QStandardItemModel *chon)
{
    // The view's current row is mapped onto column 0 of the model. With no current item the row is
    // -1, the index is invalid and nothing is removed.
    const QModelIndex i = chon->index(view->currentIndex().row(), 0);
    if (i.isValid())
        chon->removeRow(i.row());
}

void FormQuyen::xoaCC()
{
    xoaPhongBan(ui->listViewChamCongCC_CQ, m_chonCC);
}

void FormQuyen::xoaTL()
{
    xoaPhongBan(ui->listViewChamCongTL_CQ, m_chonTL);
}

void FormQuyen::xoaDS()
{
    xoaPhongBan(ui->listViewChamCongDS_CQ, m_chonDS);
}

/*
 * Lists the customers the user may see, one row each with the last contact date, contact details,
 * needs and approval flag, and opens the dialogs that act on the chosen row. cauTruyVan and
 * giaTriRangBuoc build the query text and its bound values from the same two switches, admin and
 * search, so placeholders and values stay in step. datTruyVan stores both and taiLai runs them.
 * The menu actions and the double-click read the current row through dongHienTai, open a dialog
 * with exec(), and call taiLai when it is accepted. The header layout is restored at construction
 * and saved on close.
 */
#include "kd_tiepxuckhachhang.h"
#include "sqllistmodel.h"

#include "dataaccess.h"
#include "likepattern.h"
#include "ui_kd_tiepxuckhachhang.h"

#include "customproxymodel.h"
#include "documentnumbers.h"
#include "headerstate.h"
#include "kd_chi_tiet_so_lantiepxuckh.h"
#include "kd_formbaogia.h"
#include "kd_hddngb.h"
#include "kd_themkhachhang.h"
#include "khachhang.h"
#include "loginstate.h"
#include "noidungtiepxuc.h"
#include "notifier.h"
#include "permissions.h"
#include "loadfailure.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace {

// One row per customer: the left joins keep customers without a province, source, purpose or
// needs, and GROUP BY KHID with GROUP_CONCAT(distinct ...) folds the needs into comma lists. The
// newest last contact comes first. The markers %d, %m and %Y carry no digit, so QString::arg fills
// only %1 with the filter.
const char *const CauTruyVanGoc =
    "select KHACH_HANG.KHID,DATE_FORMAT(NGAY_TIEP_XUC_GAN_NHAT,'%d-%m-%Y'),KHACH_HANG.TEN,"
    "KHACH_HANG.DIEN_THOAI_NLH,province.name as tinhThanh,NGUON.TEN as nguon,MUC_DICH_SU_DUNG.TEN as mucDich,"
    "GROUP_CONCAT(distinct NHU_CAU_KHACH_HANG.MODELXEID) as nhuCauXe,GROUP_CONCAT(distinct LOAI_THUNG.TEN) as "
    "nhuCauThung,TEN_NV_TIEP_XUC,IS_DA_DUYET from KHACH_HANG left JOIN province on province.provinceid = "
    "KHACH_HANG.PROVINCEID left JOIN NGUON on NGUON.NGUONID = KHACH_HANG.NGUONID LEFT JOIN MUC_DICH_SU_DUNG on "
    "MUC_DICH_SU_DUNG.MUCDICHSUDUNGID = KHACH_HANG.MUCDICHSUDUNGID LEFT JOIN NHU_CAU_KHACH_HANG ON "
    "NHU_CAU_KHACH_HANG.KHID = KHACH_HANG.KHID left JOIN LOAI_THUNG on LOAI_THUNG.LOAITHUNGID = "
    "NHU_CAU_KHACH_HANG.LOAITHUNGID where %1 GROUP BY KHACH_HANG.KHID order by  NGAY_TIEP_XUC_GAN_NHAT desc ";

// The user's own customers and those granted to the user; the login name is
// bound twice.
const char *const LocTheoNguoiDung =
    "KHACH_HANG.USERNAME = ? or KHACH_HANG.KHID in (select NHAN_VIEN_TIEP_XUC.KHID from NHAN_VIEN_TIEP_XUC "
    "where NHAN_VIEN_TIEP_XUC.USERNAME = ?)";

// Bound to the pattern from mauTimKiem, and always the first placeholder when it is present.
const char *const LocTheoTen = "KHACH_HANG.TEN like ?";

} // namespace

// Builds the where clause from the two switches. Example: a non-admin who searches gets TEN like ?
// and (USERNAME = ? or KHID in (...)). The parentheses matter because and binds tighter than or,
// so without them the filter's second branch would skip the name search. An admin without a search
// gets where 1, which returns every customer.
QString KD_TiepXucKhachHang::cauTruyVan(bool quanTri, bool timKiem)
{
    QString loc;
    if (quanTri)
        loc = timKiem ? QLatin1String(LocTheoTen) : QStringLiteral("1");
    else if (timKiem)
        loc = QLatin1String(LocTheoTen) + QStringLiteral(" and (") + QLatin1String(LocTheoNguoiDung)
              + QStringLiteral(")");
    else
        loc = QLatin1String(LocTheoNguoiDung);
    return QString::fromLatin1(CauTruyVanGoc).arg(loc);
}

// Returns the values in the placeholder order that cauTruyVan gives for the same switches: the
// search pattern first, then the login name twice for the non-admin filter. Example: an admin who
// searches gets one value, a non-admin who does not search gets two, and a non-admin who searches
// gets three.
QVariantList KD_TiepXucKhachHang::giaTriRangBuoc(bool quanTri, bool timKiem, const QString &tenDangNhap,
                                                 const QString &timKiemText)
{
    QVariantList values;
    if (timKiem)
        values << mauTimKiem(timKiemText);
    if (!quanTri)
        values << tenDangNhap << tenDangNhap;
    return values;
}

QString KD_TiepXucKhachHang::mauTimKiem(const QString &text)
{
    return likeContainsPattern(text);
}

KD_TiepXucKhachHang::KD_TiepXucKhachHang(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KD_TiepXucKhachHang)
    , m_model(new SqlListModel(this))
{
    ui->setupUi(this);
    // The permission is read before the first query, since it decides whether the list is limited
    // to the user's own customers.
    m_quanTri = hasPermission(QLatin1String(PermissionKeys::adkd));
    datTruyVan(false, QString());

    m_menu = new QMenu(this);
    m_xoa = new QAction(QStringLiteral("Xóa"), this);
    m_sua = new QAction(QStringLiteral("Sửa"), this);
    m_taoBaoGia = new QAction(QStringLiteral("Tạo báo giá"), this);
    m_taoHopDong = new QAction(QStringLiteral("Tạo hợp đồng"), this);
    m_menu->addAction(m_taoBaoGia);
    m_menu->addAction(m_taoHopDong);
    m_menu->addAction(m_sua);
    m_menu->addAction(m_xoa);
    // This record is used only by the delete action.
    m_xoaKH = std::make_unique<KhachHang>();
    m_proxy = new CustomProxyModel(this);

    // The menu opens from the row headers, not from the cells.
    ui->tableView->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableView->verticalHeader(), SIGNAL(customContextMenuRequested(QPoint)), this,
            SLOT(customMenuRequested(QPoint)));

    QSettings settings(QStringLiteral("Torvo"), QStringLiteral("Torvo"));
    ui->tableView->horizontalHeader()->restoreGeometry(
        settings.value(QLatin1String(HeaderKeys::KhachHangGeo)).toByteArray());
    ui->tableView->horizontalHeader()->restoreState(
        settings.value(QLatin1String(HeaderKeys::KhachHangState)).toByteArray());

    m_proxy->rawColumns->insert(ColDienThoaiNLH, true);
    m_proxy->setSourceModel(m_model);
    ui->tableView->setModel(m_proxy);
    ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableView->setDefaultFilterType(ColNgay, 4);
    ui->tableView->setDefaultFilterType(ColTen, 4);
    // The key stays in the model for the actions to read, but it is not shown.
    ui->tableView->hideColumn(ColKhid);
    const char *const tieuDe[] = {"Ngày tiếp xúc", "Tên khách hàng", "Điện thoại NLH", "Tỉnh/Thành", "Nguồn khách",
                                  "Mục đích",      "Nhu cầu xe",     "Nhu cầu thùng",  "NV theo dõi", "Trạng thái"};
    // tieuDe[c - 1] pairs column 1 with the first title, so the ten titles cover the columns from
    // ColNgay up to ColDaDuyet.
    for (int c = ColNgay; c <= ColDaDuyet; ++c)
        m_model->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(tieuDe[c - 1]));
    // The approval flag only gates editing and deleting, so it is not shown.
    ui->tableView->hideColumn(ColDaDuyet);
    fitColumnsOnce(ui->tableView->view());

    connect(m_taoBaoGia, SIGNAL(triggered(bool)), this, SLOT(mo_formBaoGia()));
    connect(m_sua, SIGNAL(triggered(bool)), this, SLOT(mo_formSuaThongTinKhachHang()));
    connect(m_xoa, SIGNAL(triggered(bool)), this, SLOT(xoaMotKhachHang()));
    connect(m_taoHopDong, SIGNAL(triggered(bool)), this, SLOT(moFormTaoHD()));
    // An empty register would pass for one without customers: it does not
    // open, and is read afresh when it is chosen again.
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách khách hàng"), {m_model});
}

KD_TiepXucKhachHang::~KD_TiepXucKhachHang()
{
}

// The query and its values are replaced together, so a reload always binds values that match the
// placeholders.
void KD_TiepXucKhachHang::datTruyVan(bool timKiem, const QString &text)
{
    m_truyVan = cauTruyVan(m_quanTri, timKiem);
    m_giaTri = giaTriRangBuoc(m_quanTri, timKiem, tenDangNhap, text);
    taiLai();
}

void KD_TiepXucKhachHang::taiLai()
{
    // A search or refresh that cannot be read keeps the rows shown.
    QString loi;
    const bool ok = Sql::setQueryOrKeep(m_model, m_truyVan, m_giaTri, &loi);
    // Reads all remaining rows, so the proxy and the row check in dongHienTai work on the whole
    // list and not only on the first batch.
    while (m_model->canFetchMore())
        m_model->fetchMore();
    // An empty list must not pass for "nothing matched".
    if (!ok) {
        qDebug() << "Khong the tai danh sach khach hang " << loi;
        Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Không thể tải danh sách khách hàng ") + loi);
    }
    fitColumnsOnce(ui->tableView->view());
}

// Returns an empty record when no row is current or the row lies past the model, so callers read
// an empty key and stop.
QSqlRecord KD_TiepXucKhachHang::dongHienTai() const
{
    const QModelIndex index = ui->tableView->currentIndex();
    if (!index.isValid() || index.row() >= m_model->rowCount())
        return QSqlRecord();
    return m_model->record(index.row());
}

void KD_TiepXucKhachHang::customMenuRequested(QPoint pos)
{
    m_menu->popup(ui->tableView->viewport()->mapToGlobal(pos));
    // Makes the row under the pointer current, so the chosen action works on that row and not on
    // an earlier selection. The popup does not block, so this runs before any action fires.
    ui->tableView->setCurrentIndex(ui->tableView->indexAt(pos));
}

void KD_TiepXucKhachHang::on_pushButtonThemMoi_clicked()
{
    // An empty key opens the customer dialog for a new customer. The dialog deletes itself on
    // close, and the QPointer then becomes null instead of dangling.
    QPointer<kd_ThemKhachHang> dlg = new kd_ThemKhachHang(QString(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    if (dlg->exec() == QDialog::Accepted)
        taiLai();
}

void KD_TiepXucKhachHang::on_tableView_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QString khid = m_model->data(m_model->index(index.row(), ColKhid)).toString();
    QPointer<kd_chi_tiet_so_lantiepxucKH> dlg = new kd_chi_tiet_so_lantiepxucKH(khid, nullptr);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    if (dlg->exec() == QDialog::Accepted)
        taiLai();
    // Selects the row at the same position again, whether or not the list was reloaded.
    ui->tableView->selectRow(index.row());
}

void KD_TiepXucKhachHang::mo_formBaoGia()
{
    const QSqlRecord dong = dongHienTai();
    const QString khid = dong.value(ColKhid).toString();
    if (khid.isEmpty())
        return;

    if (!Notifier::ask(this, QStringLiteral("Tự tạo nội dung báo giá"),
                       QStringLiteral("Bạn có muốn tạo báo giá cho khách hàng này?"),
                       {QStringLiteral("Yes"), QStringLiteral("No")}, QMessageBox::NoIcon))
        return;

    // A contact entry titled Báo giá and dated today is stored first, and its key is what the
    // quotation form opens with.
    NoiDungTiepXuc tiepXuc;
    tiepXuc.KHID.set(khid);
    tiepXuc.NOI_DUNG.set(QStringLiteral("Báo giá"));
    tiepXuc.NGAY_TIEP_XUC.set(QDate::currentDate());
    tiepXuc.USERNAME.set(tenDangNhap);
    tiepXuc.TEN_NGUOI_TIEP_XUC.set(hoTenNguoiDung);
    // The quotation is made for the customer as stored: without it, nothing.
    KhachHang khachHang;
    if (!khachHang.load(DQWhere(khachHang.id.name(), QStringLiteral("="), khid))) {
        LoadFailure::tell(this, QStringLiteral("khách hàng ") + khid, LoadFailure::reason(khachHang));
        return;
    }

    // Another user may store an entry of the same month first: then the next
    // code is taken.
    bool daLuu = false;
    QString loi;
    // At most five codes are tried. The loop stops on an empty code (loi then holds the lookup
    // error), on success, or on any error other than a duplicate key; only a duplicate makes it
    // take another code.
    for (int lan = 0; lan < 5 && !daLuu; ++lan) {
        const QString ma = nextDocumentCode(tiepXuc.tableName(), QStringLiteral("TX"), tiepXuc.id.name(), false, &loi);
        if (ma.isEmpty())
            break;
        tiepXuc.TIEPXUCID.set(ma);
        daLuu = tiepXuc.save();
        loi = tiepXuc.error;
        if (!daLuu && !isDuplicateKeyError(loi))
            break;
    }
    if (!daLuu) {
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Không thể tự tạo nội dung báo giá mới ") + loi);
        return;
    }

    // khachHang lives on this stack frame, which outlasts the form because exec() returns only
    // when the form closes. A rejected form leaves the entry stored, the date unchanged and the
    // list as shown.
    QPointer<kd_FormBaogia> form = new kd_FormBaogia(tiepXuc.TIEPXUCID.get().toString(), &khachHang, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (form->exec() == QDialog::Accepted) {
        // Only the last contact date moves, and only forward; the rest of the
        // customer may have changed while the quotation was open.
        KhachHang::capNhatNgayTiepXucGanNhat(khid, QDate::currentDate());
        taiLai();
    }
}

void KD_TiepXucKhachHang::mo_formSuaThongTinKhachHang()
{
    const QSqlRecord dong = dongHienTai();
    const QString khid = dong.value(ColKhid).toString();
    if (khid.isEmpty())
        return;
    // Approved customers cannot be edited here; the flag comes from the hidden last column of the
    // row.
    if (dong.value(ColDaDuyet).toBool()) {
        Notifier::information(this, QStringLiteral("Đã duyệt thông tin"),
                              QStringLiteral("Thông tin khách hàng <b> ") + dong.value(ColTen).toString()
                                  + QStringLiteral("</b> không thể sửa. \nBạn hãy liên hệ người quản trị để giúp đỡ"));
        return;
    }
    QPointer<kd_ThemKhachHang> dlg = new kd_ThemKhachHang(khid, this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    if (dlg->exec() == QDialog::Accepted)
        taiLai();
}

// The lambda captures the text by value, so it stays valid whenever searchTyped runs it.
void KD_TiepXucKhachHang::on_lineEditTimKiem_textChanged(const QString &text)
{
    // A lost connection is told once for the search, not at each keystroke.
    Notifier::searchTyped(ui->lineEditTimKiem, [this, text] { datTruyVan(true, text); });
}

void KD_TiepXucKhachHang::xoaMotKhachHang()
{
    const QSqlRecord dong = dongHienTai();
    const QString khid = dong.value(ColKhid).toString();
    if (khid.isEmpty())
        return;
    const QString ten = dong.value(ColTen).toString();
    if (dong.value(ColDaDuyet).toBool()) {
        Notifier::information(this, QStringLiteral("Đã duyệt thông tin"),
                              QStringLiteral("Thông tin khách hàng <b> ") + ten
                                  + QStringLiteral("</b> đã khóa. \nBạn hãy liên hệ người quản trị để giúp đỡ"));
        return;
    }
    if (!Notifier::ask(this, QStringLiteral("Xóa thông tin của khách hàng"),
                       QStringLiteral("Bạn có chắc xóa thông tin của khách hàng: ") + ten,
                       {QStringLiteral("Yes"), QStringLiteral("No")}, QMessageBox::NoIcon))
        return;

    // The failure message always names links to quotations and contact entries as the cause,
    // followed by the error text from the delete.
    if (m_xoaKH->xoaKhachHang(khid)) {
        qDebug() << "Xóa thông tin khách hàng thành công";
        taiLai();
    } else {
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Không thể xóa thông tin này vì: Nội dung thông tin này đang có liên kết "
                                         "với bảng báo giá, nội dung tiếp xúc ...")
                              + m_xoaKH->error);
    }
}

void KD_TiepXucKhachHang::moFormTaoHD()
{
    const QString khid = dongHienTai().value(ColKhid).toString();
    if (khid.isEmpty())
        return;
    // Unlike editing and deleting, this creates a contract even for an approved customer, and the
    // list is not reloaded afterwards.
    QPointer<KD_HDDNGB> form = new KD_HDDNGB(khid, nullptr, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->exec();
}

void KD_TiepXucKhachHang::on_tableView_destroyed()
{
}

// Stores the header layout under the same keys the constructor restores, so column widths and
// order carry over to the next opening.
void KD_TiepXucKhachHang::closeEvent(QCloseEvent *event)
{
    QSettings settings(QStringLiteral("Torvo"), QStringLiteral("Torvo"));
    settings.setValue(QLatin1String(HeaderKeys::KhachHangGeo), ui->tableView->horizontalHeader()->saveGeometry());
    settings.setValue(QLatin1String(HeaderKeys::KhachHangState), ui->tableView->horizontalHeader()->saveState());
    event->accept();
}

/*
 * Shows one customer's stored details beside the list of that customer's contact entries, and
 * opens the dialogs that add, edit and delete entries, open or create quotations, and open the
 * contract form. The constructor loads the list first and the customer second, then places a proxy
 * between the list model and the table. Whenever a record is needed, the table's current row is
 * mapped back through the proxy to the source model (dongHienTai). Adding, editing and deleting an
 * entry, and creating a quotation, reload the list through taiLai once the dialog is accepted or
 * the delete succeeds. The header layout is restored in the constructor and saved when the dialog
 * closes.
 */
#include "kd_chi_tiet_so_lantiepxuckh.h"
#include "sqllistmodel.h"
#include "ui_kd_chi_tiet_so_lantiepxuckh.h"

#include "customproxymodel.h"
#include "dataaccess.h"
#include "documentnumbers.h"
#include "headerstate.h"
#include "kd_formbaogia.h"
#include "kd_hddngb.h"
#include "kd_themnoidungtiepxuc.h"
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
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace {

// The customer's contact entries; the customer key is bound.
const char *const CauTruyVanChiTiet =
    "SELECT `TIEPXUCID`, `KHID`, `USERNAME`, DATE_FORMAT(`NGAY_TIEP_XUC`,'%d-%m-%Y'), `NOI_DUNG`, `BAOGIAID`, "
    "`THOI_GIAN_TAO`, `TEN_NGUOI_TIEP_XUC` FROM `NOI_DUNG_TIEP_XUC` WHERE 1  and KHID = ?";

} // namespace

kd_chi_tiet_so_lantiepxucKH::kd_chi_tiet_so_lantiepxucKH(const QString &khid, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::kd_chi_tiet_so_lantiepxucKH)
    , m_khid(khid)
    , m_model(new SqlListModel(this))
    , m_proxy(nullptr)
{
    ui->setupUi(this);
    // The list is read before the customer so that the read check further down can refuse the
    // dialog. m_proxy is still null at this point, which is fine because taiLai only touches
    // m_model.
    taiLai();

    m_khachHang = std::make_unique<KhachHang>();
    m_menu = new QMenu(this);
    m_xoa = new QAction(QStringLiteral("Xóa"), this);
    m_menu->addAction(m_xoa);
    m_proxy = new CustomProxyModel(this);
    m_proxy->setSourceModel(m_model);

    // The permission is read once, here. The delete action checks this cached flag, so a
    // permission change takes effect the next time the dialog is opened.
    m_duocXoa = hasPermission(QLatin1String(PermissionKeys::adkd));

    // When the customer cannot be loaded, the refusal carries the error of the customer's own
    // query rather than the list's.
    if (m_khachHang->loadKhachHang(m_khid)) {
        hienThongTinKhachHang();
        // Its contacts unread (taiLai said so), the customer would pass for
        // one never contacted.
        if (!LoadFailure::unread({m_model}).isEmpty())
            LoadFailure::refuse(this);
    } else {
        qDebug() << "yytyfy";
        // Not opened on a customer it cannot show.
        LoadFailure::refuse(this, QStringLiteral("khách hàng ") + m_khid,
                            LoadFailure::reason(m_khachHang->query.lastError()));
    }

    ui->tableView->setModel(m_proxy);
    // Captions are set on the source model. The column positions in the Columns enum follow the
    // SELECT order of CauTruyVanChiTiet, so the enum and the query must change together. Only
    // date, content, quotation number and the contact person's name stay visible.
    m_model->setHeaderData(ColNgay, Qt::Horizontal, QStringLiteral("Ngày tiếp xúc"));
    m_model->setHeaderData(ColNoiDung, Qt::Horizontal, QStringLiteral("Nội dung"));
    m_model->setHeaderData(ColBaoGiaId, Qt::Horizontal, QStringLiteral("Số báo giá"));
    for (int c : {ColTiepXucId, ColKhid, ColUsername, ColThoiGianTao})
        ui->tableView->hideColumn(c);
    m_model->setHeaderData(ColTenNguoiTiepXuc, Qt::Horizontal, QStringLiteral("Tên NV tiếp xúc"));

    // The menu belongs to the row header, not to the cells. Right-clicking a row number offers the
    // single delete action.
    ui->tableView->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableView->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &kd_chi_tiet_so_lantiepxucKH::customMenuRequested);
    connect(m_xoa, &QAction::triggered, this, &kd_chi_tiet_so_lantiepxucKH::xoaNoiDungTiepXuc);

    // The header is restored after the model is set, so the saved sizes apply to real columns.
    // closeEvent saves the header under the same two keys.
    restoreHeaderState(ui->tableView, QLatin1String(HeaderKeys::TiepXucGeo), QLatin1String(HeaderKeys::TiepXucState));
    // Cells cannot be edited in place; every change goes through the entry dialog.
    ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

kd_chi_tiet_so_lantiepxucKH::~kd_chi_tiet_so_lantiepxucKH()
{
}

void kd_chi_tiet_so_lantiepxucKH::taiLai()
{
    QSqlQuery query;
    QString loi;
    // The customer key is bound as a parameter. On failure the error text lands in loi.
    const bool ok = Sql::exec(query, QLatin1String(CauTruyVanChiTiet), {m_khid}, &loi);
    // The query is handed to the model even when it failed. setQuery resets the model, so the
    // table never goes on showing the previous customer's or the previous load's rows.
    m_model->setQuery(query);
    // An empty list must not pass for "no contact yet".
    if (!ok) {
        qDebug() << "Khong the tai danh sach tiep xuc " << loi;
        Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Không thể tải danh sách tiếp xúc ") + loi);
    }
}

void kd_chi_tiet_so_lantiepxucKH::hienThongTinKhachHang()
{
    // Called only after loadKhachHang has succeeded. The fields are read-only copies of the
    // customer record, and nothing here writes them back.
    KhachHang *kh = m_khachHang.get();
    ui->lineEditTenKH->setText(kh->TEN->toString());
    ui->lineEditDiaChi->setText(kh->diaChiDayDu());
    ui->lineEditDienThoai->setText(kh->DIEN_THOAI->toString());
    ui->lineEditTenNguoiLienhe->setText(kh->getTenNguoiLienHe());
    ui->lineEditDienThoaiNLH->setText(kh->DIEN_THOAI_NLH->toString());
    ui->lineEditMailNLH->setText(kh->MAIL_NLD->toString());
    ui->lineEditNgahNghe->setText(kh->NGANHID.get()->TEN->toString());
    ui->lineEditLinhVuc->setText(kh->LINHVUCID.get()->TEN->toString());
    ui->lineEditNguon->setText(kh->NGUONID.get()->TEN->toString());
    ui->lineEditMucDich->setText(kh->MUCDICHSUDUNGID.get()->TEN->toString());
}

QSqlRecord kd_chi_tiet_so_lantiepxucKH::dongHienTai() const
{
    // The view's row can differ from the model's row once the proxy sorts or filters, so the index
    // is mapped through m_proxy. Callers test the result with isEmpty.
    const QModelIndex index = ui->tableView->currentIndex();
    if (!index.isValid())
        return QSqlRecord();
    return m_model->record(m_proxy->mapToSource(index).row());
}

void kd_chi_tiet_so_lantiepxucKH::moNoiDungTiepXuc(const QString &tiepXucId)
{
    // The dialog is modal and lives on the stack. The list is reloaded only on Accepted, so a
    // cancelled edit costs no query.
    kd_themNoiDungTiepXuc dlg(m_khid, tiepXucId, this);
    if (dlg.exec() == QDialog::Accepted)
        taiLai();
}

void kd_chi_tiet_so_lantiepxucKH::on_pushButtonThem_clicked()
{
    moNoiDungTiepXuc(QString());
}

void kd_chi_tiet_so_lantiepxucKH::on_tableView_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // The source row is used for the entry's key, because the view row may be sorted differently.
    const int row = m_proxy->mapToSource(index).row();
    // A double-click on the quotation number opens that quotation. A double-click on any other
    // column opens the entry for editing.
    if (index.column() == ColBaoGiaId) {
        const QString baoGiaId = m_proxy->index(index.row(), ColBaoGiaId).data().toString();
        // An entry without a quotation number does nothing on this column.
        if (baoGiaId.isEmpty())
            return;
        // The form deletes itself when closed. The QPointer only guards the pointer, and nothing
        // is read from the form afterwards.
        QPointer<kd_FormBaogia> form = new kd_FormBaogia(baoGiaId, this);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->exec();
        return;
    }
    moNoiDungTiepXuc(m_model->record(row).value(ColTiepXucId).toString());
}

void kd_chi_tiet_so_lantiepxucKH::on_pushButtonThemThemBaoGia_clicked()
{
    const QSqlRecord dong = dongHienTai();
    // QSqlRecord::isNull is true only for SQL NULL, so an entry whose quotation field holds an
    // empty string goes down the second path. With no row selected, dong is empty and the code
    // also goes down the second path, which creates a new entry.
    if (!dong.isEmpty() && dong.isNull(ColBaoGiaId)) {
        // The selected contact has no quotation yet: it gets this one.
        QPointer<kd_FormBaogia> form = new kd_FormBaogia(dong.value(ColTiepXucId).toString(), m_khachHang.get(), this);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->exec();
        return;
    }

    // Answering anything but Yes leaves nothing created.
    if (!Notifier::ask(this, QStringLiteral("Tự tạo nội dung báo giá"),
                       QStringLiteral("Bạn có muốn tạo báo giá cho khách hàng này?"),
                       {QStringLiteral("Yes"), QStringLiteral("No")}, QMessageBox::NoIcon))
        return;

    // The new entry is dated today. Its user fields come from tenDangNhap and hoTenNguoiDung of
    // the login state.
    NoiDungTiepXuc tiepXuc;
    tiepXuc.KHID = m_khid;
    tiepXuc.NOI_DUNG = QStringLiteral("Báo giá");
    tiepXuc.NGAY_TIEP_XUC = QDate::currentDate();
    tiepXuc.USERNAME = tenDangNhap;
    tiepXuc.TEN_NGUOI_TIEP_XUC = hoTenNguoiDung;
    // Another user may store an entry under the same code first: then the
    // next free code is taken.
    QString loi;
    QString ma;
    bool daLuu = false;
    // There are at most five attempts. Each one asks nextDocumentCode for the next "TX" code on
    // the entry table's key column and tries to save. Only a duplicate-key error leads to another
    // attempt; an empty code or any other error stops at once. Example: if the first two codes are
    // taken by other users meanwhile, the third attempt stores the entry.
    for (int lan = 0; lan < 5 && !daLuu; ++lan) {
        ma = nextDocumentCode(tiepXuc.tableName(), QStringLiteral("TX"), tiepXuc.id.name(), false, &loi);
        if (ma.isEmpty())
            break;
        tiepXuc.TIEPXUCID = ma;
        daLuu = tiepXuc.save();
        // loi is overwritten after each save, so the warning below shows the last failure's text.
        loi = tiepXuc.error;
        if (!daLuu && !isDuplicateKeyError(loi))
            break;
    }
    if (!daLuu) {
        Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Không thể tự tạo nội dung báo giá mới ") + loi);
        return;
    }

    // Today's date is set on the in-memory customer before the form, which is handed that same
    // object, opens.
    m_khachHang->NGAY_TIEP_XUC_GAN_NHAT = QDate::currentDate();
    QPointer<kd_FormBaogia> form = new kd_FormBaogia(ma, m_khachHang.get(), this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The new entry is already stored whatever the form returns. The list is reloaded only when
    // the form is accepted.
    if (form->exec() == QDialog::Accepted) {
        taiLai();
        // Only the last contact date is written (and only forward), so
        // changes made to the customer meanwhile are kept.
        KhachHang::capNhatNgayTiepXucGanNhat(m_khid, QDate::currentDate());
    }
}

void kd_chi_tiet_so_lantiepxucKH::customMenuRequested(QPoint pos)
{
    m_menu->popup(ui->tableView->viewport()->mapToGlobal(pos));
    // popup does not block, so the current row is set before any action can be chosen, and
    // xoaNoiDungTiepXuc acts on the row under the cursor. A point with no row clears the current
    // index, and the delete then does nothing.
    ui->tableView->setCurrentIndex(ui->tableView->indexAt(pos));
}

void kd_chi_tiet_so_lantiepxucKH::xoaNoiDungTiepXuc()
{
    // Without the permission cached at construction, the user gets a warning and nothing is
    // deleted.
    if (!m_duocXoa) {
        Notifier::warning(this, QStringLiteral("Không được phép xóa"),
                          QStringLiteral("Chỉ có admin mới được phép xóa nội dung tiếp xúc. \n"
                                         "Xin hãy liên hệ admin để giúp đỡ"));
        return;
    }
    const QSqlRecord dong = dongHienTai();
    if (dong.isEmpty())
        return;
    NoiDungTiepXuc tiepXuc;
    // The entry is removed by its TIEPXUCID. The list is reloaded only when the removal succeeds;
    // otherwise the entry's own error text is shown.
    if (tiepXuc.remove(dong.value(ColTiepXucId)))
        taiLai();
    else
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Không thể xóa nội dung tiếp xúc này ") + tiepXuc.error);
}

void kd_chi_tiet_so_lantiepxucKH::on_pushButtonTaoHopDong_clicked()
{
    // The form opens modally for this customer. The entry list is not reloaded afterwards.
    QPointer<KD_HDDNGB> form = new KD_HDDNGB(m_khid, nullptr, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->exec();
}

void kd_chi_tiet_so_lantiepxucKH::closeEvent(QCloseEvent *event)
{
    // The header is saved under the same keys the constructor restores from.
    saveHeaderState(ui->tableView, QLatin1String(HeaderKeys::TiepXucGeo), QLatin1String(HeaderKeys::TiepXucState));
    QDialog::closeEvent(event);
}

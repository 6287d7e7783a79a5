/*
 * Shows customers with contact name, district, province, phone, assigned contact staff, the staff
 * granted access (GROUP_CONCAT of TAI_KHOAN.TEN_NV) and approval state, one row per KHID.
 * datTruyVan stores a WHERE condition in m_dieuKien and its bound values in m_giaTri, and taiLai
 * reruns them. So an active search survives approval toggles and grant edits. The "adkd" right is
 * read once at construction for listing and searching, and yeuCauQuyen is called again before each
 * approval change or grant edit. Double-clicks are routed by column to those two actions.
 */
#include "kd_quantritiepxuckh.h"
#include "sqllistmodel.h"

#include "dataaccess.h"
#include "likepattern.h"
#include "ui_kd_quantritiepxuckh.h"

#include "customproxymodel.h"
#include "kd_createupdatenhanvientiepxuc.h"
#include "khachhang.h"
#include "notifier.h"
#include "permissions.h"
#include "yeucauquyen.h"
#include "headerstate.h"
#include "loadfailure.h"

#include <QDebug>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

// %1 receives the condition and the ? placeholders in it are bound by Sql::exec. The LEFT JOINs
// keep customers without district, province or staff. The select order must match the Columns
// enum, with IS_DA_DUYET (7) and KHID (8) last.
const char *const CauTruyVan =
    "SELECT TEN_NGUOI_LIEN_HE,district.name,province.name,DIEN_THOAI_NLH,TEN_NV_TIEP_XUC,"
    "GROUP_CONCAT(TAI_KHOAN.TEN_NV) as listNvDuocPhep, if(KHACH_HANG.IS_DA_DUYET,'Đã duyệt','Chưa duyệt') as trangThai,"
    "KHACH_HANG.IS_DA_DUYET,KHACH_HANG.KHID FROM KHACH_HANG LEFT JOIN district ON district.districtid = "
    "KHACH_HANG.DISTRICTID LEFT JOIN province on province.provinceid = KHACH_HANG.PROVINCEID LEFT JOIN "
    "NHAN_VIEN_TIEP_XUC on NHAN_VIEN_TIEP_XUC.KHID = KHACH_HANG.KHID LEFT JOIN TAI_KHOAN on "
    "NHAN_VIEN_TIEP_XUC.USERNAME = TAI_KHOAN.USERNAME where %1 GROUP by KHACH_HANG.KHID ";

// This is the task text handed to yeuCauQuyen before either admin action.
const char *const ViecQuanTri = "quản trị tiếp xúc khách hàng";

} // namespace

KD_QuanTriTiepXucKH::KD_QuanTriTiepXucKH(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_QuanTriTiepXucKH)
    , m_model(new SqlListModel(this))
    , m_proxy(new CustomProxyModel(this))
    , m_duyet(std::make_unique<KhachHang>())
    , m_duocPhep(hasPermission(QLatin1String(PermissionKeys::adkd)))
{
    // setupUi comes first because taiLai fits ui->tableView. Without the right, the condition "0"
    // gives "where 0" with no bound values; with it, "1" lists every customer.
    ui->setupUi(this);
    // Without the right nothing is listed.
    datTruyVan(m_duocPhep ? QStringLiteral("1") : QStringLiteral("0"), QVariantList());
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách khách hàng"), {m_model});
    // The search button follows the right, which is fixed for the dialog's life because it is read
    // once in the initializer.
    ui->pushButtonTim->setEnabled(m_duocPhep);

    m_model->setHeaderData(ColTenNguoiLienHe, Qt::Horizontal, QStringLiteral("Tên"));
    m_model->setHeaderData(ColQuanHuyen, Qt::Horizontal, QStringLiteral("Quận/Huyện"));
    m_model->setHeaderData(ColTinhThanh, Qt::Horizontal, QStringLiteral("Tỉnh/Thành"));
    m_model->setHeaderData(ColDienThoai, Qt::Horizontal, QStringLiteral("Điện thoại"));
    m_model->setHeaderData(ColNvTiepXuc, Qt::Horizontal, QStringLiteral("Nhân viên tiếp xúc"));
    m_model->setHeaderData(ColNvDuocPhep, Qt::Horizontal, QStringLiteral("Nhân viên được cấp quyền"));
    m_model->setHeaderData(ColTrangThai, Qt::Horizontal, QStringLiteral("Trạng thái"));
    m_proxy->rawColumns->insert(ColDienThoai, true);
    m_proxy->rawColumns->insert(ColTrangThai, true);
    m_proxy->setSourceModel(m_model);
    ui->tableView->setModel(m_proxy);
    // The hidden columns are still read through record(): ColDaDuyet decides the toggle direction
    // and ColKhid is the customer key.
    ui->tableView->hideColumn(ColDaDuyet);
    ui->tableView->hideColumn(ColKhid);
    fitColumnsOnce(ui->tableView);
}

KD_QuanTriTiepXucKH::~KD_QuanTriTiepXucKH()
{
}

QString KD_QuanTriTiepXucKH::mauTimKiem(const QString &text)
{
    return likeContainsPattern(text);
}

void KD_QuanTriTiepXucKH::datTruyVan(const QString &dieuKien, const QVariantList &giaTri)
{
    // The condition and values are kept so that taiLai, called after every change, repeats the
    // current search.
    m_dieuKien = dieuKien;
    m_giaTri = giaTri;
    taiLai();
}

void KD_QuanTriTiepXucKH::taiLai()
{
    QSqlQuery query;
    QString loi;
    const bool ok = Sql::exec(query, QString::fromUtf8(CauTruyVan).arg(m_dieuKien), m_giaTri, &loi);
    // The model takes the query even when exec failed, so the list then shows no rows and the
    // warning below explains why.
    m_model->setQuery(query);
    // An empty list must not pass for "nothing matched".
    if (!ok) {
        qDebug() << "Khong the tai danh sach khach hang " << loi;
        Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Không thể tải danh sách khách hàng ") + loi);
    }
    fitColumnsOnce(ui->tableView);
}

void KD_QuanTriTiepXucKH::on_pushButtonTim_clicked()
{
    // The button is already disabled without the right; this guard also covers the slot being
    // called some other way.
    if (!m_duocPhep)
        return;
    const QString mau = mauTimKiem(ui->lineEdit->text());
    // The same pattern is bound to both placeholders, so a text matches either the customer name
    // or the contact person's name.
    datTruyVan(QStringLiteral("KHACH_HANG.TEN like ? or TEN_NGUOI_LIEN_HE like ?"), {mau, mau});
}

void KD_QuanTriTiepXucKH::on_tableView_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // m_model->record uses source rows, so the proxy index is mapped before doiTrangThaiDuyet or
    // moCapQuyen reads the row.
    const int row = m_proxy->mapToSource(index).row();
    if (index.column() == ColTrangThai)
        doiTrangThaiDuyet(row);
    else if (index.column() == ColNvDuocPhep)
        moCapQuyen(row);
}

void KD_QuanTriTiepXucKH::doiTrangThaiDuyet(int row)
{
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::adkd), this, QString::fromUtf8(ViecQuanTri)))
        return;
    const QSqlRecord dong = m_model->record(row);
    // The shown state column holds only text, so the direction comes from the hidden IS_DA_DUYET
    // flag.
    const bool daDuyet = dong.value(ColDaDuyet).toBool();
    const QString tenNguoiLienHe = dong.value(ColTenNguoiLienHe).toString();
    const QString khid = dong.value(ColKhid).toString();

    const QString tieuDe = daDuyet ? QStringLiteral("Trạng thái duyệt thông tin: Đã duyệt")
                                   : QStringLiteral("Trạng thái duyệt thông tin: Chưa duyệt");
    const QString hoi = daDuyet ? QStringLiteral("Bạn có muốn <font color='red'>mở khóa</font> và cho phép chỉnh sửa "
                                                 "thông tin khách hàng: ")
                                      + tenNguoiLienHe
                                : QStringLiteral("Bạn có muốn <font color='red'>khóa</font> không phép chỉnh sửa thông "
                                                 "tin khách hàng này không?")
                                      + tenNguoiLienHe;
    if (Notifier::ask(this, tieuDe, hoi, {QStringLiteral("Yes"), QStringLiteral("No")}, QMessageBox::NoIcon)) {
        // An approved customer is unlocked with boDuyetThongTin; an unapproved one is locked with
        // duyetThongTin. Answering "No" writes nothing.
        const bool ok = daDuyet ? m_duyet->boDuyetThongTin(khid) : m_duyet->duyetThongTin(khid);
        if (!ok)
            Notifier::warning(this, QStringLiteral("Error"),
                              QStringLiteral("Không thể cập nhật trạng thái duyệt thông tin của khách hàng này. ")
                                  + m_duyet->error);
    }
    // The list is reloaded in every case, so the row shows the stored state after success, failure
    // or "No".
    taiLai();
}

void KD_QuanTriTiepXucKH::moCapQuyen(int row)
{
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::adkd), this, QString::fromUtf8(ViecQuanTri)))
        return;
    const QSqlRecord dong = m_model->record(row);
    // dlg is not touched after exec returns, because WA_DeleteOnClose may have deleted it by then;
    // the QPointer then reads null.
    QPointer<KD_CreateUpdateNhanVienTiepXuc> dlg =
        new KD_CreateUpdateNhanVienTiepXuc(dong.value(ColKhid).toString(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(QStringLiteral("Cấp quyền cho nhân viên tiếp xúc với khách hàng: ")
                        + dong.value(ColTenNguoiLienHe).toString());
    // Reloading on Accepted refreshes the granted staff column built by GROUP_CONCAT.
    if (dlg->exec() == QDialog::Accepted)
        taiLai();
}

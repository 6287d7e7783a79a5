/*
 * Lists the employees still working, optionally narrowed by a name search, and shows the decisions
 * of the employee selected in that list. Buttons act on the selected employee: two open dialogs
 * for job and department changes or salary rules, and one stores a new decision from the form's
 * fields, then reloads that employee's decisions. Without the "qlQuyetDinh" right the employee
 * list is never loaded, so nothing can be selected and every button stops at the "choose an
 * employee" box.
 */
#include "formquanlyquyetdinh.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_formquanlyquyetdinh.h"

#include "cacquyetdinh.h"
#include "dialogchucvuphongban.h"
#include "dialogquydinhluong.h"
#include "notifier.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QDebug>
#include <QItemSelectionModel>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace {
// The base statement; napNhanVien appends a name condition to it when searching.
const char kNhanVien[] =
    "select NHANVIENID,HO_VA_TEN,QUYET_DINH_GAN_NHAT,NGAY_DUA_QUYET_DINH from NHAN_VIEN where DA_NGHI = false";
}

FormQuanLyQuyetDinh::FormQuanLyQuyetDinh(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::FormQuanLyQuyetDinh>()), m_nhanVien(new SqlListModel(this)),
      m_quyetDinh(new SqlListModel(this)), m_cacQuyetDinh(std::make_unique<CacQuyetDinh>())
{
    ui->setupUi(this);
    m_duocXem = yeuCauQuyen(QStringLiteral("qlQuyetDinh"), this, QStringLiteral("quản lý quyết định"));
    // A null name loads every employee still working.
    napNhanVien(QString());
    ui->tableViewNhanVien->setModel(m_nhanVien);
    ui->tableViewNhanVien->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableViewNhanVien->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tableViewNhanVien->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableViewQuyetDinh->setModel(m_quyetDinh);
    ui->tableViewQuyetDinh->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->dateEditNgayCoHL->setDate(QDate::currentDate());
    // Selecting an employee lists that employee's decisions.
    connect(ui->tableViewNhanVien->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QString id = nhanVienHienTai();
        if (!id.isEmpty())
            napQuyetDinh(id);
    });
    if (m_duocXem)
        LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách nhân viên"), {m_nhanVien});
}

FormQuanLyQuyetDinh::~FormQuanLyQuyetDinh() = default;

QString FormQuanLyQuyetDinh::nhanVienHienTai() const
{
    // Single selection, so the first selected row is the only one; column 0 holds the employee id.
    const QModelIndexList hang = ui->tableViewNhanVien->selectionModel()->selectedRows(0);
    return hang.isEmpty() ? QString() : hang.first().data().toString();
}

void FormQuanLyQuyetDinh::napNhanVien(const QString &ten)
{
    if (!m_duocXem)
        return;
    QSqlQuery q;
    if (ten.isNull()) {
        q.prepare(QLatin1String(kNhanVien));
    } else {
        // The name is part of a LIKE pattern: % and _ keep their meaning.
        q.prepare(QLatin1String(kNhanVien) + QStringLiteral(" and HO_VA_TEN like :ten"));
        // The name is wrapped as a substring match: "An" becomes "%An%".
        q.bindValue(QStringLiteral(":ten"), QLatin1Char('%') + ten + QLatin1Char('%'));
    }
    if (!Sql::exec(q))
        qDebug() << "Khong the tim nhan vien" << q.lastError().text();
    // The grid takes the query even when exec failed; only the debug output records the error.
    m_nhanVien->setQuery(q);
}

void FormQuanLyQuyetDinh::napQuyetDinh(const QString &nhanVienId)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select CACQUYETDINHID,HOPDONGID,NGAY_CO_HIEU_LUC,NOI_DUNG,LY_DO from CAC_QUYET_DINH "
                             "where NHANVIENID = :nvid"));
    q.bindValue(QStringLiteral(":nvid"), nhanVienId);
    // The decisions of one employee, by the id from column 0 of the employee grid.
    if (!Sql::exec(q))
        qDebug() << "Khong the lay quyet dinh" << q.lastError().text();
    m_quyetDinh->setQuery(q);
}

QString FormQuanLyQuyetDinh::canNhanVien(const QString &viec)
{
    const QString id = nhanVienHienTai();
    // The box names the blocked action; the empty id returned tells the caller to stop.
    if (id.isEmpty())
        Notifier::information(this, QStringLiteral("Chưa chọn nhân viên"),
                              QStringLiteral("Xin hãy chọn một nhân viên trong danh sách trước khi ") + viec + '.');
    return id;
}

void FormQuanLyQuyetDinh::on_pushButtonTim_clicked() { napNhanVien(ui->lineEditTimTen->text()); }

void FormQuanLyQuyetDinh::on_pushButtonQDCongViec_clicked()
{
    const QString id = canNhanVien(QStringLiteral("đổi chức vụ, phòng ban"));
    if (id.isEmpty())
        return;
    // No parent: a top-level dialog, non-modal, deleted when it closes.
    auto *d = new DialogChucVuPhongBan(id);
    qDebug() << "Ma nhan vien hen tai: " << id;
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
}

void FormQuanLyQuyetDinh::on_pushButtonluong_clicked()
{
    const QString id = canNhanVien(QStringLiteral("quy định lương"));
    if (id.isEmpty())
        return;
    auto *d = new DialogQuyDinhLuong(id);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
}

void FormQuanLyQuyetDinh::on_pushButton_clicked()
{
    const QString id = canNhanVien(QStringLiteral("tạo quyết định"));
    if (id.isEmpty())
        return;
    // The decision number is taken as typed, and the date is formatted with month and day without
    // leading zeros.
    m_cacQuyetDinh->cacQuyetDinhId = ui->lineEditSoQD->text();
    m_cacQuyetDinh->nhanVienId = id;
    m_cacQuyetDinh->noiDung = ui->lineEditNoiDungQD->text();
    m_cacQuyetDinh->ngayCoHieuLuc = ui->dateEditNgayCoHL->date().toString(QStringLiteral("yyyy-M-d"));
    // The same object serves every click, so the reason and the resignation flag are reset and
    // nothing from an earlier decision carries over.
    m_cacQuyetDinh->lyDo.clear();
    m_cacQuyetDinh->nghiViec = false;
    if (m_cacQuyetDinh->themQuyetDinh()) {
        // Only the decision list is reloaded; the employee list keeps its old latest-decision
        // columns.
        napQuyetDinh(id);
        return;
    }
    Notifier::Notice n;
    n.text = QStringLiteral("Không thể tạo quyết định, xin hãy thử lại sau\n Nếu lỗi này xảy ra quá nhiều lần xin "
                            "hãy liên hệ người quản trị!");
    // Shown without a parent and with the notice's default title and icon.
    Notifier::show(nullptr, n);
}

// Closes the form.
void FormQuanLyQuyetDinh::on_pushButton_2_clicked() { close(); }

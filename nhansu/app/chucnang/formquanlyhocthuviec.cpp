/*
 * Lists apprenticeship and probation agreements from HOC_THU_VIEC in a read-only grid, filtered
 * either by the day they were made or by the worker's name. Every filter goes through liet, which
 * stores the where-clause and its values so that lietLai can rerun the same listing after a
 * deletion. lietLai does nothing when the "qlThuViec" right was refused, which leaves the grid
 * empty. The vertical header's menu first makes the row under the pointer current, and the delete
 * and print actions then read that row through cot.
 */
#include "formquanlyhocthuviec.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_formquanlyhocthuviec.h"

#include "gridformat.h"
#include "hocthuviec.h"
#include "notifier.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QAction>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>

namespace {
// The column order fixes the indexes used below: 0 is the agreement number, 10 and 11 are the pay
// columns, and 17 is the LA_THU_VIEC flag that chooses the printed form.
const char kCauLenh[] =
    "select HOCTHUVIECID,NHANVIENID,TEN_NLD,CHUC_DANH, TRINH_DO_NLD,NGAY_SINH_NLD,SO_CMND_NLD,NGAY_CAP_CMND_NLD,"
    "NOI_CAP_CMND_NLD,DIA_CHI_NLD,TIEN_LUONG,QUY_DINH_LUONG_CB_HT,HOC_VIEC_TU_NGAY,HOC_VIEC_DEN_NGAY,THU_VIEC_TU,"
    "THU_VIEC_DEN,GHI_CHU,LA_THU_VIEC from HOC_THU_VIEC ";
// Both bounds are compared by calendar day, so the range includes its first and last days whatever
// the time part of NGAY_TAO.
const char kTheoNgay[] = " where DATE(NGAY_TAO) >= ? and DATE(NGAY_TAO) <= ?";
} // namespace

FormQuanLyHocThuViec::FormQuanLyHocThuViec(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::FormQuanLyHocThuViec>()), m_model(std::make_unique<SqlListModel>()),
      m_hocThuViec(std::make_unique<HocThuViec>())
{
    ui->setupUi(this);
    ui->dateEditDenNgay->setDate(QDate::currentDate());
    // The opening range runs from sixty days before today up to today.
    ui->dateEditTuNgay->setDate(ui->dateEditDenNgay->date().addDays(-60));
    // The right is asked for before the first listing, because lietLai checks m_duocXem.
    m_duocXem = yeuCauQuyen(QStringLiteral("qlThuViec"), this, QStringLiteral("quản lý học thử việc"));
    // The opening listing includes its last day, as the date search does:
    // agreements made today are listed.
    timTheoNgay();
    ui->tableView->setModel(m_model.get());
    showMoneyColumns(ui->tableView, {10, 11}); // the pay and the base salary
    // The dates it keeps as text: birth, identity card, apprenticeship and
    // probation.
    showTextDateColumns(ui->tableView, {5, 7, 12, 13, 14, 15});
    ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableView->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableView->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &FormQuanLyHocThuViec::customMenuRequestedBHXH);

    m_thuViec = new QAction(QStringLiteral("Thử việc"), this);
    m_xoa = new QAction(QStringLiteral("Xóa"), this);
    m_in = new QAction(QStringLiteral("In"), this);
    m_taoMau = new QAction(QStringLiteral("Tạo mẫu học việc"), this);
    m_menu = new QMenu(this);
    m_menuThuViec = new QMenu(this);
    m_menuThuViec->addAction(m_thuViec);
    m_menu->addAction(m_xoa);
    m_menu->addAction(m_in);
    connect(m_xoa, &QAction::triggered, this, &FormQuanLyHocThuViec::xoa);
    connect(m_in, &QAction::triggered, this, &FormQuanLyHocThuViec::in);
    connect(m_thuViec, &QAction::triggered, this, &FormQuanLyHocThuViec::moFormCapNhatThuViec);

    // These seventeen titles cover columns 0 to 16. Column 17, the probation flag, keeps its field
    // name.
    const QStringList tieuDe = {"Số HĐ",     "Mã NV",       "Họ và tên",          "Chức danh", "Trình độ",
                                "Ngày sinh", "Số CMND",     "Ngày cấp",           "Nơi cấp",   "Địa chỉ",
                                "Mức lương thử việc", "Lương net", "Học việc từ", "Học việc đến",
                                "Thử việc từ", "Thử việc đến", "Ghi chú"};
    for (int i = 0; i < tieuDe.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, tieuDe.at(i));
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (m_duocXem)
        LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách học thử việc"), {m_model.get()});
}

FormQuanLyHocThuViec::~FormQuanLyHocThuViec() = default;

void FormQuanLyHocThuViec::liet(const QString &dieuKien, const QVariantList &giaTri)
{
    m_dieuKien = dieuKien;
    m_giaTri = giaTri;
    lietLai();
}

void FormQuanLyHocThuViec::lietLai()
{
    if (!m_duocXem)
        return;
    QSqlQuery q;
    q.prepare(QLatin1String(kCauLenh) + m_dieuKien);
    // Values are bound by position, in the order of the '?' marks in m_dieuKien.
    for (const QVariant &v : qAsConst(m_giaTri))
        q.addBindValue(v);
    if (!Sql::exec(q))
        qDebug() << "Khong the liet ke hoc thu viec" << q.lastError().text();
    m_model->setQuery(q);
}

void FormQuanLyHocThuViec::timTheoNgay()
{
    liet(QLatin1String(kTheoNgay), {ui->dateEditTuNgay->date(), ui->dateEditDenNgay->date()});
}

void FormQuanLyHocThuViec::on_pushButtonTim_clicked()
{
    // "%" and "_" typed in the name keep their LIKE meaning.
    liet(QStringLiteral(" where TEN_NLD like ?"), {QLatin1Char('%') + ui->lineEditTen->text() + QLatin1Char('%')});
}

// Each date edit relists by the full range as soon as its editing ends.
void FormQuanLyHocThuViec::on_dateEditTuNgay_editingFinished() { timTheoNgay(); }

void FormQuanLyHocThuViec::on_dateEditDenNgay_editingFinished() { timTheoNgay(); }

void FormQuanLyHocThuViec::customMenuRequestedBHXH(const QPoint &pos)
{
    // popup returns at once, so the next line makes the clicked row current before Xóa or In can
    // be picked. Using x = 0 takes the first cell of the row at the pointer's height.
    m_menu->popup(ui->tableView->verticalHeader()->mapToGlobal(pos));
    ui->tableView->setCurrentIndex(ui->tableView->indexAt(QPoint(0, pos.y())));
}

QString FormQuanLyHocThuViec::cot(int c) const
{
    const QModelIndex i = ui->tableView->currentIndex();
    // Empty when no row is current.
    return i.isValid() ? m_model->index(i.row(), c).data().toString() : QString();
}

void FormQuanLyHocThuViec::xoa()
{
    const QModelIndex i = ui->tableView->currentIndex();
    if (!i.isValid())
        return;
    if (!Notifier::ask(nullptr, QString(), QStringLiteral("Bạn có chắc xóa dữ liêu học thử việc này không?"),
                       {QStringLiteral("Đồng ý xóa!"), QStringLiteral("Không")}, QMessageBox::NoIcon))
        return;
    // Column 0 is HOCTHUVIECID. Only a successful delete reruns the kept filter, so the grid stays
    // on the same search.
    if (m_hocThuViec->xoa(cot(0))) {
        lietLai();
        return;
    }
    Notifier::warning(this, QStringLiteral("Loi xoa"), QStringLiteral("Khong the xoa hoc thu viec nay. Xin thu lai sau"));
}

void FormQuanLyHocThuViec::in()
{
    const QModelIndex i = ui->tableView->currentIndex();
    if (!i.isValid())
        return;
    const QString so = cot(0);
    // A true LA_THU_VIEC prints the probation agreement and a false one the apprenticeship
    // agreement, both looked up by the agreement number.
    if (m_model->index(i.row(), 17).data().toBool())
        m_hocThuViec->inThuViec(so);
    else
        m_hocThuViec->inHocViec(so);
}

void FormQuanLyHocThuViec::moFormCapNhatThuViec() {}

void FormQuanLyHocThuViec::moFormTaoMauHocThuViec() {}

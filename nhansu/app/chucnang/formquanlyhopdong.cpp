/*
 * Shows the labour contracts of employees not marked as having left, joined from HOP_DONG to
 * NHAN_VIEN, in a read-only grid. Each filter control calls loc with a single condition, which
 * replaces the previous one instead of adding to it. chayLai reruns the base statement plus the
 * kept condition, both for a new filter and after a deletion. Without the "qlHD" right chayLai
 * returns at once and the grid stays empty. The row menu makes the row under the pointer current,
 * and the actions read the employee id from column 0 and the contract number from column 1.
 */
#include "formquanlyhopdong.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_formquanlyhopdong.h"

#include "dialogquyetdinhnhansu.h"
#include "gridformat.h"
#include "hopdong.h"
#include "notifier.h"
#include "yeucauquyen.h"
#include "likepattern.h"
#include "loadfailure.h"

#include <QAction>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

FormQuanLyHopDong::FormQuanLyHopDong(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::FormQuanLyHopDong>()), m_model(new SqlListModel(this))
{
    ui->setupUi(this);
    // The default end-date window is the three days ending one month from today: Tu is set two
    // days before Den.
    ui->dateEditDen->setDate(QDate::currentDate().addMonths(1));
    ui->dateEditTu->setDate(ui->dateEditDen->date().addDays(-2));
    // The where-clause already tests DA_NGHI, so every filter condition starts with " and".
    // Because the test is on an NHAN_VIEN column, contracts with no matching employee row also
    // drop out despite the right join.
    m_cauLenhGoc = QStringLiteral(
        "select NHAN_VIEN.NHANVIENID,HOPDONGID,HO_VA_TEN,CHUC_DANH,TRINH_DO_NLD,DIA_CHI_NLD,TU_NGAY,DEN_NGAY,"
        "FORMAT(HOP_DONG.LUONG_THOI_GIAN,0),FORMAT(HOP_DONG.LUONG_CO_BAN,0) from NHAN_VIEN right join HOP_DONG on "
        "NHAN_VIEN.NHANVIENID = HOP_DONG.NHANVIENID where DA_NGHI = false ");
    // This must be set before loc, which reaches chayLai and its check of m_duocXem.
    m_duocXem = yeuCauQuyen(QStringLiteral("qlHD"), this, QStringLiteral("xem hợp đồng"));
    loc(QString());
    ui->tableView->setModel(m_model);
    ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    showMoneyColumns(ui->tableView, {8, 9}); // the salaries

    auto *thanhLy = new QAction(QStringLiteral("Thanh ly"), this);
    auto *xoa = new QAction(QStringLiteral("Xóa hợp đồng"), this);
    auto *in = new QAction(QStringLiteral("In"), this);
    ui->tableView->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new QMenu(this);
    m_menu->addAction(xoa);
    m_menu->addAction(in);
    connect(ui->tableView->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &FormQuanLyHopDong::customMenuRequested);
    connect(thanhLy, &QAction::triggered, this, &FormQuanLyHopDong::moFormMoThanhLyHD);
    connect(xoa, &QAction::triggered, this, &FormQuanLyHopDong::moFromXoaHD);
    connect(in, &QAction::triggered, this, &FormQuanLyHopDong::inHD);

    const QStringList tieuDe = {"MS",       "Mã HĐ",   "Họ và tên",       "Chức danh",   "Trình độ",
                                "Địa chỉ", "Từ ngày", "Đến ngày", "Lương thời gian", "Lương cơ bản"};
    for (int i = 0; i < tieuDe.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, tieuDe.at(i));
    ui->tableView->resizeColumnsToContents();
    if (m_duocXem)
        LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách hợp đồng"), {m_model});
}

FormQuanLyHopDong::~FormQuanLyHopDong() = default;

void FormQuanLyHopDong::loc(const QString &dieuKien, const QVariantList &giaTri)
{
    m_dieuKien = dieuKien;
    m_giaTri = giaTri;
    chayLai();
}

void FormQuanLyHopDong::chayLai()
{
    if (!m_duocXem)
        return;
    QSqlQuery q;
    // Values are bound by position, in the order of the '?' marks in m_dieuKien.
    q.prepare(m_cauLenhGoc + m_dieuKien);
    for (const QVariant &v : qAsConst(m_giaTri))
        q.addBindValue(v);
    if (!Sql::exec(q))
        qDebug() << "Khong the loc hop dong" << q.lastError().text();
    m_model->setQuery(q);
}

QString FormQuanLyHopDong::cotDangChon(int cot) const
{
    const QModelIndex i = ui->tableView->currentIndex();
    return i.isValid() ? m_model->index(i.row(), cot).data().toString() : QString();
}

void FormQuanLyHopDong::moFormMoThanhLyHD(bool)
{
    const QString nhanVienId = cotDangChon(0);
    if (nhanVienId.isEmpty())
        return;
    // Opens the personnel decision dialog for the current row's employee with leaving preset. exec
    // blocks until the dialog closes, and WA_DeleteOnClose frees it then.
    auto *d = new DialogQuyetDinhNhanSu(nhanVienId);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->datNghiViec(true);
    d->exec();
}

void FormQuanLyHopDong::customMenuRequested(const QPoint &pos)
{
    m_menu->popup(ui->tableView->viewport()->mapToGlobal(pos));
    // Since popup returns at once, the row is already current when the user picks an action.
    ui->tableView->setCurrentIndex(ui->tableView->indexAt(pos));
}

void FormQuanLyHopDong::moFromXoaHD()
{
    const QString hopDongId = cotDangChon(1);
    if (!ui->tableView->currentIndex().isValid())
        return;
    if (!Notifier::ask(this, QString(), QStringLiteral("Bạn có chắc xóa hợp đồng này không?"),
                       {QStringLiteral("Yeah!"), QStringLiteral("Nope")}, QMessageBox::NoIcon))
        return;
    // The delete re-points the employee's current contract in the same
    // transaction, so the employee never names a contract that is gone.
    HopDong hd;
    // Passes the contract from column 1 and its employee from column 0. On success the current
    // filter reruns.
    if (hd.xoaHopDong(hopDongId, cotDangChon(0)))
        chayLai();
    else
        Notifier::warning(this, QStringLiteral("Lỗi xóa hợp đồng"),
                          QStringLiteral("Không thể xóa hợp đồng %1 lúc này, xin thử lại sau").arg(hopDongId));
}

void FormQuanLyHopDong::inHD()
{
    if (!ui->tableView->currentIndex().isValid())
        return;
    HopDong hd;
    hd.inHopDong(cotDangChon(1));
}

void FormQuanLyHopDong::on_pushButton_clicked()
{
    // Keeps contracts whose number contains the typed text and whose DEN_NGAY falls between both
    // dates, inclusive. The dates are sent as year-month-day text without leading zeros.
    loc(QStringLiteral(" and HOPDONGID like ? and DEN_NGAY >= ? and DEN_NGAY <= ?"),
        {likeContainsPattern(ui->lineEditTimHopDong->text()),
         ui->dateEditTu->date().toString(QStringLiteral("yyyy-M-d")),
         ui->dateEditDen->date().toString(QStringLiteral("yyyy-M-d"))});
}

void FormQuanLyHopDong::on_pushButtonTimHD_clicked()
{
    // The same contract-number search, without the date bounds.
    loc(QStringLiteral(" and HOPDONGID like ?"),
        {likeContainsPattern(ui->lineEditTimHopDong->text())});
}

void FormQuanLyHopDong::on_checkBoChuaXuLy_clicked(bool checked)
{
    // Only ticking filters, to contracts ending today or earlier. Clearing the tick leaves that
    // listing until another filter runs.
    if (checked)
        loc(QStringLiteral(" and HOP_DONG.DEN_NGAY <= ?"), {QDate::currentDate()});
}

void FormQuanLyHopDong::on_comboBox_currentIndexChanged(int index)
{
    // Index 3, or -1 when the combo is emptied, lists everything. Any other index maps to sequence
    // number index + 1, so index 0 shows first contracts and index 2 third ones.
    if (index == 3 || index < 0)
        loc(QString());
    else
        loc(QStringLiteral(" and THU_TU_HOP_DONG = ?"), {index + 1});
}

void FormQuanLyHopDong::on_lineEditTimHopDong_textChanged(const QString &text)
{
    // Each keystroke relists by name and discards any contract-number or date filter.
    loc(QStringLiteral(" and HO_VA_TEN like ?"), {likeContainsPattern(text)});
}

/*
 * Lists price proposals (table HD_DNGB) newest first, built like the quotation register. dieuKien
 * gives the bound-value condition, and napLai reads the whole list at construction, on search
 * edits and on F5. The context menu hangs on the row header. "Sửa" and a double-click open the
 * proposal form by its code, and "Xem HĐ" opens the contract form for the same code. The header
 * layout is restored and saved under the quotation register's keys, so both windows share it.
 */
#include "kd_hosohopdongmuaban.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "likepattern.h"
#include "ui_kd_hosohopdongmuaban.h"

#include "cutomhosobaogiaproxy.h"
#include "headerstate.h"
#include "kd_formhopdong.h"
#include "kd_hddngb.h"
#include "loadfailure.h"
#include "loginstate.h"
#include "notifier.h"
#include "permissions.h"

#include <QAction>
#include <QCloseEvent>
#include <QDebug>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace {

// Column 1 is DENGHIGIABANID, which maDeNghiCuaDong reads. Only %1 is an arg marker, so
// DATE_FORMAT's %d-%m-%Y is kept.
const char *const kCauLenhDanhSachHopDong =
    "SELECT DATE_FORMAT(HD_DNGB.NGAY_LAM_DE_NGHI,'%d-%m-%Y'),HD_DNGB.DENGHIGIABANID,KHACH_HANG.TEN,province.name,"
    "HD_DNGB.TEN_KHACH_HANG, HD_DNGB.DIEN_THOAI_KHACH_HANG,HD_DNGB.TEN_NGUOI_DE_NGHI FROM HD_DNGB "
    "LEFT JOIN KHACH_HANG on KHACH_HANG.KHID = HD_DNGB.KHID LEFT JOIN province on province.provinceid = "
    "KHACH_HANG.PROVINCEID where %1 order by HD_DNGB.NGAY_LAM_DE_NGHI desc, HD_DNGB.DENGHIGIABANID desc";

} // namespace

KD_HoSoHopDongMuaBan::KD_HoSoHopDongMuaBan(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KD_HoSoHopDongMuaBan)
    , m_quanTri(false)
    , m_model(nullptr)
    , m_proxy(nullptr)
{
    ui->setupUi(this);
    // dieuKien uses this to decide whether every proposal is listed or only the user's.
    m_quanTri = hasPermission(QString::fromLatin1(PermissionKeys::adkd));

    m_model = new SqlListModel(this);
    napLai();

    m_menu = new QMenu(this);
    m_actionTaoHD = new QAction(QStringLiteral("Tạo HĐ"), this);
    m_actionSua = new QAction(QStringLiteral("Sửa"), this);
    m_actionXoa = new QAction(QStringLiteral("Xóa"), this);
    m_actionXemHD = new QAction(QStringLiteral("Xem HĐ"), this);
    m_menu->addAction(m_actionTaoHD);
    m_menu->addAction(m_actionSua);
    m_menu->addAction(m_actionXoa);
    m_menu->addAction(m_actionXemHD);
    // The menu comes up on right-clicks on the row numbers, not on the cells.
    ui->tableView->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableView->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &KD_HoSoHopDongMuaBan::customMenuRequested);
    connect(m_actionXemHD, &QAction::triggered, this, &KD_HoSoHopDongMuaBan::moFormHopDong);

    const QStringList headers = {QStringLiteral("Ngày tiếp xúc"),   QStringLiteral("Mã đề nghị"),
                                 QStringLiteral("Tên khách hàng"),  QStringLiteral("Tỉnh/Thành"),
                                 QStringLiteral("Người liên hệ"),   QStringLiteral("Số điện thoại NLH"),
                                 QStringLiteral("Nhân viên đề nghị")};
    // Seven captions, by position, for the seven selected columns.
    for (int i = 0; i < headers.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, headers.at(i), Qt::EditRole);
    connect(m_actionTaoHD, &QAction::triggered, this, &KD_HoSoHopDongMuaBan::mo_FormThemHopDong);
    // "Sửa" opens the proposal of the current row, as a double-click does.
    connect(m_actionSua, &QAction::triggered, this,
            [this] { on_tableView_doubleClicked(ui->tableView->currentIndex()); });

    restoreHeaderState(ui->tableView, QString::fromLatin1(HeaderKeys::HoSoBaoGiaGeo),
                       QString::fromLatin1(HeaderKeys::HoSoBaoGiaState));
    m_proxy = new CutomHoSoBaoGiaProxy(this);
    m_proxy->setSourceModel(m_model);
    ui->tableView->setModel(m_proxy);
    ui->tableView->horizontalHeader()->setFixedHeight(40);
    fitColumnsOnce(ui->tableView);
    // An empty register would pass for one without proposals: it does not
    // open, and is read afresh when it is chosen again.
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách đề nghị giá bán"), {m_model});
}

KD_HoSoHopDongMuaBan::~KD_HoSoHopDongMuaBan()
{
}

// Example: a non-admin "an" with an empty search gets only the bracketed clause, with values "an",
// "an". It matches proposals created by "an" (NGUOITAO_USERNAME) or for customers that
// NHAN_VIEN_TIEP_XUC lists for "an". Typing "DN" appends " AND HD_DNGB.DENGHIGIABANID like ?" and
// a third value.
QString KD_HoSoHopDongMuaBan::dieuKien(bool quanTri, const QString &tenDangNhap, const QString &maDeNghi,
                                       QVariantList *giaTri)
{
    // The list is cleared so that the values and the placeholders stay paired one for one.
    giaTri->clear();
    QString condition;
    if (!quanTri) {
        condition = QStringLiteral("(HD_DNGB.NGUOITAO_USERNAME = ? or HD_DNGB.KHID in (select  "
                                   "NHAN_VIEN_TIEP_XUC.KHID from NHAN_VIEN_TIEP_XUC where "
                                   "NHAN_VIEN_TIEP_XUC.USERNAME = ?))");
        *giaTri << tenDangNhap << tenDangNhap;
    }
    if (!maDeNghi.isEmpty()) {
        if (!condition.isEmpty())
            condition += QStringLiteral(" AND ");
        condition += QStringLiteral("HD_DNGB.DENGHIGIABANID like ?");
        *giaTri << likeContainsPattern(maDeNghi);
    }
    // "1" keeps "where %1" valid when nothing narrows the list.
    if (condition.isEmpty())
        condition = QStringLiteral("1");
    return condition;
}

bool KD_HoSoHopDongMuaBan::napLai()
{
    QVariantList values;
    const QString condition = dieuKien(m_quanTri, tenDangNhap, m_maTim, &values);
    // A search or refresh that cannot be read keeps the rows shown, with
    // their headings (lastError() says why).
    QString loi;
    // The statement's text carries only placeholders; the values are bound from the list that
    // dieuKien filled.
    if (!Sql::setQueryOrKeep(m_model, QString::fromLatin1(kCauLenhDanhSachHopDong).arg(condition), values, &loi)) {
        qDebug() << "Loi truy van ho so de nghi gia ban" << loi;
        return false;
    }
    // Every batch is fetched so the grid holds the whole list, not just the first part a query
    // model reads.
    while (m_model->canFetchMore())
        m_model->fetchMore();
    fitColumnsOnce(ui->tableView);
    return true;
}

void KD_HoSoHopDongMuaBan::on_lineEditMaBaoGia_textChanged(const QString &text)
{
    // The text is stored before the reload, because napLai reads m_maTim.
    m_maTim = text;
    // A lost connection is told once for the search, not at each keystroke.
    Notifier::searchTyped(ui->lineEditMaBaoGia, [this] { napLai(); });
}

QString KD_HoSoHopDongMuaBan::maDeNghiCuaDong(const QModelIndex &index) const
{
    if (!index.isValid())
        return QString();
    // An invalid index gives an empty code, and each caller then opens nothing.
    return m_model->index(index.row(), 1).data().toString();
}

void KD_HoSoHopDongMuaBan::on_tableView_doubleClicked(const QModelIndex &index)
{
    const QString code = maDeNghiCuaDong(index);
    if (code.isEmpty())
        return;
    // The form is built from the code alone. WA_DeleteOnClose frees it after it closes, and the
    // QPointer then reads null instead of dangling.
    QPointer<KD_HDDNGB> form = new KD_HDDNGB(code, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->exec();
}

void KD_HoSoHopDongMuaBan::customMenuRequested(QPoint pos)
{
    QHeaderView *header = ui->tableView->verticalHeader();
    m_menu->popup(header->viewport()->mapToGlobal(pos));
    // logicalIndexAt gives the row under the pointer, or -1 below the last row, in which case the
    // current row stays as it was. Column 1 is made current so that the menu actions read that
    // row's code.
    const int row = header->logicalIndexAt(pos);
    if (row >= 0)
        ui->tableView->setCurrentIndex(ui->tableView->model()->index(row, 1));
}

void KD_HoSoHopDongMuaBan::moFormHopDong()
{
    // Without a current row there is no contract to show.
    const QString code = maDeNghiCuaDong(ui->tableView->currentIndex());
    if (code.isEmpty())
        return;
    // The contract form is modal and is deleted on close, like the proposal form.
    QPointer<KD_FormHopDong> form = new KD_FormHopDong(code, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->exec();
}

void KD_HoSoHopDongMuaBan::mo_FormThemHopDong()
{
}

void KD_HoSoHopDongMuaBan::keyReleaseEvent(QKeyEvent *event)
{
    // F5 re-reads the list; the key still goes on to the base handler.
    if (event->key() == Qt::Key_F5)
        napLai();
    QWidget::keyReleaseEvent(event);
}

void KD_HoSoHopDongMuaBan::closeEvent(QCloseEvent *event)
{
    // The layout is saved under the shared quotation-register keys, so the layout left here is the
    // one the quotation register opens with.
    saveHeaderState(ui->tableView, QString::fromLatin1(HeaderKeys::HoSoBaoGiaGeo),
                    QString::fromLatin1(HeaderKeys::HoSoBaoGiaState));
    QWidget::closeEvent(event);
}

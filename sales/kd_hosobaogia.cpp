/*
 * Lists customer quotations in a grid through a SqlListModel behind a CutomHoSoBaoGiaProxy. The
 * statement's WHERE clause comes from dieuKien, with its values bound. napLai runs it at
 * construction, on search edits (through Notifier::searchTyped) and on F5. A right-click makes the
 * row under the pointer current before a menu action reads it. "Tạo HĐ" loads the quotation with
 * its lines and opens a proposal form from it, while "Sửa" and a double-click open the quotation
 * form. The header layout is restored at construction and saved on close.
 */
#include "kd_hosobaogia.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "likepattern.h"
#include "ui_kd_hosobaogia.h"

#include "bangbaogia.h"
#include "bangbaogiachitiet.h"
#include "cutomhosobaogiaproxy.h"
#include "headerstate.h"
#include "kd_formbaogia.h"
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

// Column 1 is BAOGIAID, which baoGiaIdCuaDong reads. QString::arg replaces only %1, so the %d, %m
// and %Y of DATE_FORMAT pass through unchanged.
const char *const kCauLenhDanhSach =
    "SELECT DATE_FORMAT(BANG_BAO_GIA.NGAY_BAO_GIA,'%d-%m-%Y'),BANG_BAO_GIA.BAOGIAID,KHACH_HANG.TEN,province.name,"
    "BANG_BAO_GIA.TEN_NGUOI_LIEN_HE, BANG_BAO_GIA.DIEN_THOAI_NLH,BANG_BAO_GIA.TEN_NGUOI_BAO_GIA FROM BANG_BAO_GIA "
    "LEFT JOIN KHACH_HANG on KHACH_HANG.KHID = BANG_BAO_GIA.KHID LEFT JOIN province on province.provinceid = "
    "KHACH_HANG.PROVINCEID where %1 order by BANG_BAO_GIA.NGAY_BAO_GIA desc, BANG_BAO_GIA.BAOGIAID desc";

} // namespace

KD_HoSoBaoGia::KD_HoSoBaoGia(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KD_HoSoBaoGia)
    , m_quanTri(false)
    , m_model(nullptr)
    , m_proxy(nullptr)
{
    ui->setupUi(this);
    // This is read before the first napLai, because dieuKien uses it to choose between all
    // quotations and the user's own.
    m_quanTri = hasPermission(QString::fromLatin1(PermissionKeys::adkd));

    m_model = new SqlListModel(this);
    napLai();

    m_menu = new QMenu(this);
    m_actionTaoHD = new QAction(QStringLiteral("Tạo HĐ"), this);
    m_actionSua = new QAction(QStringLiteral("Sửa"), this);
    m_actionXoa = new QAction(QStringLiteral("Xóa"), this);
    m_menu->addAction(m_actionTaoHD);
    m_menu->addAction(m_actionSua);
    m_menu->addAction(m_actionXoa);
    ui->tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableView, &QWidget::customContextMenuRequested, this, &KD_HoSoBaoGia::customMenuRequested);

    const QStringList headers = {QStringLiteral("Ngày tiếp xúc"),   QStringLiteral("Mã báo giá"),
                                 QStringLiteral("Tên khách hàng"),  QStringLiteral("Tỉnh/Thành"),
                                 QStringLiteral("Người liên hệ"),   QStringLiteral("Số điện thoại NLH"),
                                 QStringLiteral("Nhân viên báo giá")};
    // Captions go by position and match the seven columns of the SELECT.
    for (int i = 0; i < headers.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, headers.at(i), Qt::EditRole);

    connect(m_actionTaoHD, &QAction::triggered, this, &KD_HoSoBaoGia::mo_FormThemHopDong);
    // "Sửa" opens the quotation of the current row, as a double-click does.
    connect(m_actionSua, &QAction::triggered, this,
            [this] { on_tableView_doubleClicked(ui->tableView->currentIndex()); });

    // The proposal register uses the same key pair, so the two windows share one column layout.
    restoreHeaderState(ui->tableView, QString::fromLatin1(HeaderKeys::HoSoBaoGiaGeo),
                       QString::fromLatin1(HeaderKeys::HoSoBaoGiaState));
    m_proxy = new CutomHoSoBaoGiaProxy(this);
    m_proxy->setSourceModel(m_model);
    ui->tableView->setModel(m_proxy);
    ui->tableView->horizontalHeader()->setFixedHeight(40);
    fitColumnsOnce(ui->tableView);
    // An empty register would pass for one without quotations: it does not
    // open, and is read afresh when it is chosen again.
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách báo giá"), {m_model});
}

KD_HoSoBaoGia::~KD_HoSoBaoGia()
{
}

QString KD_HoSoBaoGia::dieuKien(bool quanTri, const QString &tenDangNhap, const QString &maBaoGia,
                                QVariantList *giaTri)
{
    // The list is cleared first so that the values pair with the placeholders one for one.
    giaTri->clear();
    QString condition;
    if (!quanTri) {
        condition = QStringLiteral("(BANG_BAO_GIA.USERNAME = ? or BANG_BAO_GIA.KHID in (select  NHAN_VIEN_TIEP_XUC.KHID "
                                   "from NHAN_VIEN_TIEP_XUC where NHAN_VIEN_TIEP_XUC.USERNAME = ?))");
        *giaTri << tenDangNhap << tenDangNhap;
    }
    if (!maBaoGia.isEmpty()) {
        if (!condition.isEmpty())
            condition += QStringLiteral(" AND ");
        condition += QStringLiteral("BANG_BAO_GIA.BAOGIAID like ?");
        *giaTri << likeContainsPattern(maBaoGia);
    }
    // "1" keeps "where %1" a valid clause when nothing restricts the list.
    if (condition.isEmpty())
        condition = QStringLiteral("1");
    return condition;
}

bool KD_HoSoBaoGia::napLai()
{
    QVariantList values;
    const QString condition = dieuKien(m_quanTri, tenDangNhap, m_maTim, &values);
    // A search or refresh that cannot be read keeps the rows shown, with
    // their headings (lastError() says why).
    QString loi;
    if (!Sql::setQueryOrKeep(m_model, QString::fromLatin1(kCauLenhDanhSach).arg(condition), values, &loi)) {
        qDebug() << "Loi truy van ho so bao gia" << loi;
        return false;
    }
    // A query model fetches rows in batches; reading every batch here puts the whole list in the
    // grid at once.
    while (m_model->canFetchMore())
        m_model->fetchMore();
    fitColumnsOnce(ui->tableView);
    return true;
}

void KD_HoSoBaoGia::customMenuRequested(QPoint pos)
{
    // popup() does not block, so the current row is set before any action can be chosen. A click
    // below the rows leaves the current row as it was.
    m_menu->popup(ui->tableView->viewport()->mapToGlobal(pos));
    const QModelIndex index = ui->tableView->indexAt(pos);
    if (index.isValid())
        ui->tableView->setCurrentIndex(index);
}

QString KD_HoSoBaoGia::baoGiaIdCuaDong(const QModelIndex &index) const
{
    if (!index.isValid())
        return QString();
    // An invalid index gives an empty id, which both callers take as no quotation.
    return m_model->index(index.row(), 1).data().toString();
}

void KD_HoSoBaoGia::moBaoGia(const QString &baoGiaId)
{
    // With WA_DeleteOnClose the form deletes itself after closing, and the QPointer then reads
    // null rather than dangling.
    QPointer<kd_FormBaogia> form = new kd_FormBaogia(baoGiaId, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->exec();
}

void KD_HoSoBaoGia::mo_FormThemHopDong()
{
    const QString baoGiaId = baoGiaIdCuaDong(ui->tableView->currentIndex());
    if (baoGiaId.isEmpty())
        return;
    BangBaoGia baoGia(baoGiaId);
    // The header is loaded first and its lines after. If either fails, the clerk is told and no
    // form opens.
    if (!baoGia.load(DQWhere(QStringLiteral("BAOGIAID"), QStringLiteral("="), baoGiaId))) {
        LoadFailure::tell(this, QStringLiteral("báo giá ") + baoGiaId, LoadFailure::reason(baoGia));
        return;
    }
    if (!baoGia.loadChiTiet()) {
        LoadFailure::tell(this, QStringLiteral("chi tiết của báo giá ") + baoGiaId,
                          LoadFailure::reason(baoGia.query.lastError()));
        return;
    }
    // The proposal form gets the quotation's customer KHID and the loaded quotation with its
    // lines.
    QPointer<KD_HDDNGB> form = new KD_HDDNGB(baoGia.KHID.get(false).toString(), &baoGia, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->exec();
}

void KD_HoSoBaoGia::on_tableView_doubleClicked(const QModelIndex &index)
{
    const QString baoGiaId = baoGiaIdCuaDong(index);
    if (!baoGiaId.isEmpty())
        moBaoGia(baoGiaId);
}

void KD_HoSoBaoGia::on_lineEditMaBaoGia_textChanged(const QString &text)
{
    // The text is stored before the reload, because napLai reads m_maTim.
    m_maTim = text;
    // A lost connection is told once for the search, not at each keystroke.
    Notifier::searchTyped(ui->lineEditMaBaoGia, [this] { napLai(); });
}

void KD_HoSoBaoGia::keyReleaseEvent(QKeyEvent *event)
{
    // The key goes on to the base handler whether or not it triggered a refresh.
    if (event->key() == Qt::Key_F5)
        napLai();
    QWidget::keyReleaseEvent(event);
}

void KD_HoSoBaoGia::closeEvent(QCloseEvent *event)
{
    saveHeaderState(ui->tableView, QString::fromLatin1(HeaderKeys::HoSoBaoGiaGeo),
                    QString::fromLatin1(HeaderKeys::HoSoBaoGiaState));
    QWidget::closeEvent(event);
}

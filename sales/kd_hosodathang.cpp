/*
 * Base of the three order and stock windows. It sets one table on a QSqlTableModel, selects it
 * once and shows it read-only in a tree view, under nine captions set by column position. The
 * header layout is restored from QSettings at construction and written back under the same pair of
 * keys on close, so whichever of the three windows closes last sets the layout all three open
 * with. If the table was not read, the window is refused.
 */
#include "kd_hosodathang.h"
#include "dataaccess.h"
#include "ui_kd_hosodathang.h"

#include "headerstate.h"
#include "loadfailure.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSettings>
#include <QSqlTableModel>

namespace {

// Every read and write of the header layout goes through this one settings scope, so the restore
// and the save meet.
QSettings caiDat()
{
    return QSettings(QStringLiteral("Torvo"), QStringLiteral("Torvo"));
}

} // namespace

KD_HoSoDatHang::KD_HoSoDatHang(const QString &bang, const QString &objectName, const QString &tieuDe,
                               QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KD_HoSoDatHang)
{
    ui->setupUi(this);
    setObjectName(objectName);
    ui->label->setText(tieuDe);
    setWindowTitle(tieuDe);

    // The model is bound to the default database connection.
    m_model = new QSqlTableModel(this, QSqlDatabase::database());
    Sql::setTable(m_model, bang);
    m_menu = new QMenu(this);
    m_actionTaoBaoGia = new QAction(QStringLiteral("Tạo báo giá"), this);
    m_actionSua = new QAction(QStringLiteral("Sửa"), this);
    m_actionXoa = new QAction(QStringLiteral("Xóa"), this);
    m_menu->addAction(m_actionTaoBaoGia);
    m_menu->addAction(m_actionSua);
    m_menu->addAction(m_actionXoa);
    QHeaderView *header = ui->treeView->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, &KD_HoSoDatHang::customMenuRequested);

    // The table is selected only here; the class offers no re-read.
    Sql::select(m_model);
    ui->treeView->setModel(m_model);
    // The customers and vehicles are kept in their own windows; this list
    // only shows them.
    ui->treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    const QStringList captions = {QStringLiteral("Ngày tiếp xúc"), QStringLiteral("Tên khách hàng"),
                                  QStringLiteral("Tỉnh/Thành"),    QStringLiteral("Nguồn khách"),
                                  QStringLiteral("Mục đích"),      QStringLiteral("Nhu cầu xe"),
                                  QStringLiteral("Nhu cầu thùng"), QStringLiteral("NV theo dõi"),
                                  QStringLiteral("Trạng thái")};
    // The captions cover the table's first nine columns by position; any further columns keep
    // their field names as headings.
    for (int i = 0; i < captions.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, captions.at(i), Qt::EditRole);

    restoreHeaderState();
    connect(m_actionTaoBaoGia, &QAction::triggered, this, &KD_HoSoDatHang::mo_formBaoGia);
    // Refused, it goes without its closing: the header state kept for the
    // three windows is not overwritten by a header without columns.
    LoadFailure::refuseUnlessRead(this, tieuDe.toLower(), {m_model});
}

KD_HoSoDatHang::~KD_HoSoDatHang()
{
}

void KD_HoSoDatHang::restoreHeaderState()
{
    QSettings settings = caiDat();
    QHeaderView *header = ui->treeView->header();
    const QByteArray geometry = settings.value(QString::fromLatin1(HeaderKeys::DatHangThungGeo)).toByteArray();
    const QByteArray state = settings.value(QString::fromLatin1(HeaderKeys::DatHangThungState)).toByteArray();
    // Empty values, as on first use, leave the header's default layout.
    if (!geometry.isEmpty())
        header->restoreGeometry(geometry);
    if (!state.isEmpty())
        header->restoreState(state);
}

void KD_HoSoDatHang::closeEvent(QCloseEvent *event)
{
    QSettings settings = caiDat();
    QHeaderView *header = ui->treeView->header();
    settings.setValue(QString::fromLatin1(HeaderKeys::DatHangThungGeo), header->saveGeometry());
    settings.setValue(QString::fromLatin1(HeaderKeys::DatHangThungState), header->saveState());
    // The event is accepted without calling the base handler, so the window always closes and the
    // layout is saved every time.
    event->accept();
}

void KD_HoSoDatHang::customMenuRequested(const QPoint &pos)
{
    m_menu->popup(ui->treeView->viewport()->mapToGlobal(pos));
    ui->treeView->setCurrentIndex(ui->treeView->indexAt(pos));
}

void KD_HoSoDatHang::mo_formBaoGia()
{
}

void KD_HoSoDatHang::on_pushButtonThemMoi_clicked()
{
}

void KD_HoSoDatHang::on_tableView_doubleClicked(const QModelIndex &index)
{
    Q_UNUSED(index)
}

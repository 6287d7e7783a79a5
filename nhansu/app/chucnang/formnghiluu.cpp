/*
 * Shows resignations from NGHI_VIEC joined to NHAN_VIEN, with every load going through chay, which
 * keeps the last statement and its values so a restore can rerun the same list. The constructor
 * reads the right before the first chay, because chay skips the query when m_duocXem is false.
 * Both row actions and the double click act on the employee id in column 0 of the current row.
 */
#include "formnghiluu.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_formnghiluu.h"

#include "dialognhanvien.h"
#include "nhanvien.h"
#include "notifier.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QAction>
#include <QDebug>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

FormNghiLuu::FormNghiLuu(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::FormNghiLuu>()), m_model(new SqlListModel(this)),
      m_menu(std::make_unique<QMenu>()), m_phucHoi(new QAction(QStringLiteral("Phục hồi"), this)),
      m_doiMaSo(new QAction(QStringLiteral("Đổi mã số"), this)), m_nhanVien(std::make_unique<NhanVien>())
{
    ui->setupUi(this);
    m_menu->addAction(m_phucHoi);
    m_menu->addAction(m_doiMaSo);

    ui->dateEditDen->setDate(QDate::currentDate());
    // The opening range runs from six months before today up to today, both ends included by the
    // >= and <= below.
    ui->dateEditKeTu->setDate(ui->dateEditDen->date().addMonths(-6));
    m_duocXem = yeuCauQuyen(QStringLiteral("qlNghiLuu"), this, QStringLiteral("xem hồ sơ nghỉ việc"));
    // chay binds with addBindValue, so the values go in list order: the start for :tu, then the
    // end for :den, each formatted yyyy-M-d.
    chay(QStringLiteral("select NHAN_VIEN.NHANVIENID,HO_VA_TEN,DATE_FORMAT(NGAY_NGHI,'%d/%m/%Y') as NgayNghi,LY_DO,"
                        "NGHI_VIEC.GHI_CHU from NGHI_VIEC left join NHAN_VIEN on NHAN_VIEN.NHANVIENID = "
                        "NGHI_VIEC.NHANVIENID where NGAY_NGHI >= :tu and NGAY_NGHI <= :den"),
         {ui->dateEditKeTu->date().toString(QStringLiteral("yyyy-M-d")),
          ui->dateEditDen->date().toString(QStringLiteral("yyyy-M-d"))});

    const QStringList tieuDe = {QStringLiteral("MS"), QStringLiteral("Họ và tên"), QStringLiteral("Ngày nghỉ"),
                                QStringLiteral("Lý do"), QStringLiteral("Ghi chú")};
    // Headers are set after the first query, since a QSqlQueryModel takes header text only for
    // columns its query already has.
    for (int i = 0; i < tieuDe.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, tieuDe.at(i));
    ui->treeView->setModel(m_model);
    ui->treeView->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(ui->treeView, &QWidget::customContextMenuRequested, this, &FormNghiLuu::customMenuRequested);
    connect(m_phucHoi, &QAction::triggered, this, &FormNghiLuu::phucHoiNhanVien);
    connect(m_doiMaSo, &QAction::triggered, this, &FormNghiLuu::chuyenMaSo);
    ui->treeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Only checked with the right: without it chay never ran and the model has nothing to check.
    if (m_duocXem)
        LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách nhân viên nghỉ việc"), {m_model});
}

FormNghiLuu::~FormNghiLuu() = default;

void FormNghiLuu::chay(const QString &cauLenh, const QVariantList &giaTri)
{
    // Stored before the right check, so a later rerun uses the last statement asked for.
    m_cauLenh = cauLenh;
    m_giaTri = giaTri;
    if (!m_duocXem)
        return;
    QSqlQuery q;
    q.prepare(cauLenh);
    for (const QVariant &v : giaTri)
        q.addBindValue(v);
    if (!Sql::exec(q))
        qDebug() << "Khong the lay danh sach nghi viec" << q.lastError().text();
    m_model->setQuery(q);
}

QString FormNghiLuu::nhanVienDangChon() const
{
    const QModelIndex i = ui->treeView->currentIndex();
    // Column 0 is NHANVIENID; with no current row the result is an empty QString.
    return i.isValid() ? m_model->index(i.row(), 0).data().toString() : QString();
}

// The search has no date limit and returns NGAY_NGHI unformatted, unlike the opening list.
void FormNghiLuu::on_pushButtonTim_clicked()
{
    // The name is part of a LIKE pattern: % and _ keep their meaning.
    chay(QStringLiteral("select NHAN_VIEN.NHANVIENID,HO_VA_TEN,NGAY_NGHI,LY_DO,NGHI_VIEC.GHI_CHU from NGHI_VIEC left "
                        "join NHAN_VIEN on NHAN_VIEN.NHANVIENID = NGHI_VIEC.NHANVIENID where HO_VA_TEN like :ten"),
         {QLatin1Char('%') + ui->lineEditten->text() + QLatin1Char('%')});
}

void FormNghiLuu::customMenuRequested(const QPoint &pos)
{
    m_menu->popup(ui->treeView->viewport()->mapToGlobal(pos));
}

void FormNghiLuu::phucHoiNhanVien()
{
    // On success the stored statement is rerun so the list reflects the restored employee.
    if (m_nhanVien->phucHoi(nhanVienDangChon())) {
        chay(m_cauLenh, m_giaTri);
        return;
    }
    Notifier::warning(this, QStringLiteral("Lỗi phụ hồi trạng thái nhân viên"),
                      QStringLiteral("Không thể phục hồi trạng thái nhân viên lúc này, xin thử lại sau"));
}

void FormNghiLuu::chuyenMaSo()
{
    bool ok = false;
    const QString moi = QInputDialog::getText(nullptr, QStringLiteral("Đổi mã số"),
                                              QStringLiteral("Mã số mới của nhân viên:"), QLineEdit::Normal,
                                              QString(), &ok);
    // Cancel or an empty code leaves the employee untouched.
    if (!ok || moi.isEmpty())
        return;
    m_nhanVien->doiMaSo(nhanVienDangChon(), moi);
}

void FormNghiLuu::on_treeView_doubleClicked(const QModelIndex &index)
{
    const QString id = m_model->index(index.row(), 0).data().toString();
    // The dialog runs modally on the stack and is destroyed when exec returns.
    DialogNhanVien d(id);
    d.exec();
}

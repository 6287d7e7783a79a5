/*
 * Lists the employees of one recruitment period in a tree and deletes the chosen one from a
 * right-click menu. The constructor loads the list into the model before attaching it to the tree.
 * After a successful deletion the same query runs again, so the tree drops the row.
 */
#include "formnhanvienduoctuyen.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_formnhanvienduoctuyen.h"

#include "nhanvien.h"
#include "notifier.h"
#include "loadfailure.h"

#include <QAction>
#include <QDebug>
#include <QMenu>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

FormNhanVienDuocTuyen::FormNhanVienDuocTuyen(const QString &kyTuyenNVId, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::FormNhanVienDuocTuyen>()), m_model(new SqlListModel(this)),
      m_menu(new QMenu(this)), m_kyTuyenNVId(kyTuyenNVId)
{
    ui->setupUi(this);
    auto *xoa = new QAction(QStringLiteral("Xoa"), this);
    m_menu->addAction(xoa);
    ui->treeViewDctuyen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->treeViewDctuyen, &QWidget::customContextMenuRequested, this,
            &FormNhanVienDuocTuyen::customMenuRequested);
    connect(xoa, &QAction::triggered, this, &FormNhanVienDuocTuyen::hanhDongXoa);
    napDanhSach();
    ui->treeViewDctuyen->setModel(m_model);
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách nhân viên được tuyển"), {m_model});
}

FormNhanVienDuocTuyen::~FormNhanVienDuocTuyen() = default;

void FormNhanVienDuocTuyen::napDanhSach()
{
    // The period key is bound; a key that is no number matches nothing.
    bool so = false;
    const int ky = m_kyTuyenNVId.toInt(&so);
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT  NHANVIENID,HO_VA_TEN,NGAY_TAO FROM NHAN_VIEN where KYTUYENNVID = :ky"));
    // For example, "12" binds 12, while "" or "12a" fails toInt and binds a null integer.
    q.bindValue(QStringLiteral(":ky"), so ? QVariant(ky) : QVariant(QVariant::Int));
    if (!Sql::exec(q))
        qDebug() << "Khong the lay danh sach duoc tuyen" << q.lastError().text();
    m_model->setQuery(q);
}

void FormNhanVienDuocTuyen::customMenuRequested(const QPoint &pos)
{
    // Because the signal comes from a scroll area, the position arrives in the viewport's
    // coordinates and is mapped to the screen for the popup.
    m_menu->popup(ui->treeViewDctuyen->viewport()->mapToGlobal(pos));
}

void FormNhanVienDuocTuyen::hanhDongXoa()
{
    NhanVien nhanVien;
    const QModelIndex i = ui->treeViewDctuyen->currentIndex();
    // The id is column 0 (NHANVIENID) of the tree's current row, which a click sets and the menu
    // does not. With no current row an empty id goes to xoa, and a refusal there shows the warning
    // below.
    const QString id = i.isValid() ? m_model->index(i.row(), 0).data().toString() : QString();
    if (nhanVien.xoa(id)) {
        // Reloading instead of removing the row keeps the tree in step with the table.
        napDanhSach();
        return;
    }
    Notifier::warning(this, QStringLiteral("Loi trong khi xoa thong tin"),
                      QStringLiteral("Chung toi khong the xoa thong tin nhan vien nay, xin hay chac chan la ban chon "
                                     "dung nhan vien"));
}

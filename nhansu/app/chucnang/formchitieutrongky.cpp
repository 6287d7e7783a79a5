/*
 * Lists the expense rows of one pay period from CHI_TIEU, adds a row from the note, date and
 * amount fields, and deletes the selected row through the list's context menu. Every change ends
 * by reloading through napDanhSach with the period kept in m_kyDanhSach, which napDanhSach also
 * updates whenever the period combo changes. The constructor loads the period it was given after
 * setting up the combo, so that period wins over whatever the combo's own change signal loaded.
 */
#include "formchitieutrongky.h"
#include "sqllistmodel.h"
#include "ui_formchitieutrongky.h"

#include "calendarstate.h"
#include "chitieu.h"
#include "dataaccess.h"
#include "gridformat.h"
#include "kyluong.h"
#include "notifier.h"
#include "loadfailure.h"

#include <QAction>
#include <QDate>
#include <QDebug>
#include <QMenu>
#include <QSqlQueryModel>

FormChiTieuTrongKy::FormChiTieuTrongKy(int kyid, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::FormChiTieuTrongKy>())
    , m_query(QSqlDatabase::database())
{
    // Both models exist before setModel and chonKy below, because those can fire
    // on_comboBox_currentIndexChanged, which reads m_ky and reloads m_danhSach.
    m_danhSach = new SqlListModel(this);
    m_ky = new SqlListModel(this);
    ui->setupUi(this);
    napDanhSachKy(m_ky, namHienTai);
    ui->comboBox->setModel(m_ky);
    chonKy(ui->comboBox, kyid);
    // The period given, whatever the list shows.
    napDanhSach(kyid);
    ui->treeView->setModel(m_danhSach);
    showMoneyColumns(ui->treeView, {2});
    ui->dateEdit->setDate(QDate::currentDate());

    m_menu = new QMenu(this);
    ui->treeView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->treeView, &QWidget::customContextMenuRequested, this, &FormChiTieuTrongKy::customMenuRequested);
    m_xoaAction = new QAction(QStringLiteral("Xóa"), this);
    m_menu->addAction(m_xoaAction);
    connect(m_xoaAction, &QAction::triggered, this, &FormChiTieuTrongKy::xoaGhiChu);
    m_chiTieu = std::make_unique<ChiTieu>();
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách chi tiêu trong kỳ"), {m_ky, m_danhSach});
}

FormChiTieuTrongKy::~FormChiTieuTrongKy() = default;

void FormChiTieuTrongKy::napDanhSach(int kyid)
{
    m_kyDanhSach = kyid;
    QSqlQuery q(QSqlDatabase::database());
    QString loi;
    if (!Sql::exec(q, QStringLiteral("SELECT KYID,CHITIEUID,SO_TIEN,GHI_CHU,LA_TIEN_MAC FROM CHI_TIEU where KYID = ?"),
                   {kyid}, &loi))
        qDebug() << "Khong lay duoc danh sach chi tieu" << loi;
    // A failed read is only logged; the model still takes the query and the list then shows no
    // rows.
    m_danhSach->setQuery(q);
    const char *const tieuDe[] = {"Kỳ", "MS", "Số tiền", "Ghi chú", "Là tiền mặt"};
    for (int i = 0; i < 5; ++i)
        m_danhSach->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(tieuDe[i]), Qt::EditRole);
    // Columns 0 (KYID), 4 and 1 (CHITIEUID) are hidden, leaving amount and note visible; xoaGhiChu
    // still reads the id from hidden column 1.
    for (int c : {0, 4, 1})
        ui->treeView->setColumnHidden(c, true);
}

void FormChiTieuTrongKy::on_comboBox_currentIndexChanged(int row)
{
    // The period id sits in column 1 of m_ky; a row of -1 (nothing selected) loads period -1.
    napDanhSach(row < 0 ? -1 : m_ky->index(row, 1).data().toInt());
}

void FormChiTieuTrongKy::on_pushButtonThemGhiChu_clicked()
{
    const int ky = kyDangChon(ui->comboBox);
    if (ky < 0) {
        Notifier::warning(this, QStringLiteral("Chưa chọn kỳ"),
                          QStringLiteral("Xin chọn kỳ lương trước khi thêm chi tiêu."));
        return;
    }
    // The one ChiTieu object is refilled from the fields on every add, before themChiTieu writes
    // it for the selected period.
    m_chiTieu->ghiChu = ui->plainTextEdit->toPlainText();
    m_chiTieu->ngayChi = ui->dateEdit->date();
    m_chiTieu->soTien = ui->spinBox->value();
    if (!m_chiTieu->themChiTieu(ky)) {
        Notifier::warning(this, QStringLiteral("Lỗi thêm"),
                          QStringLiteral("Không thể thêm chi tiêu này, xin thử lại sau.\n") + m_chiTieu->loi());
        return;
    }
    napDanhSach(m_kyDanhSach);
}

void FormChiTieuTrongKy::customMenuRequested(QPoint pos)
{
    m_menu->popup(ui->treeView->viewport()->mapToGlobal(pos));
}

void FormChiTieuTrongKy::xoaGhiChu()
{
    m_query.clear();
    const QModelIndex current = ui->treeView->currentIndex();
    const QString id = current.isValid() ? m_danhSach->index(current.row(), 1).data().toString() : QString();
    QString loi;
    if (!Sql::exec(m_query, QStringLiteral("delete FROM CHI_TIEU where CHITIEUID = ?"), {id}, &loi)) {
        Notifier::warning(this, QStringLiteral("Lỗi xóa"),
                          QStringLiteral("Không thể xóa được ghi chú này xin kiểm tra lại\n") + loi);
        return;
    }
    // Qt gives -1 when the affected count is unknown; a delete that matched no row returns 0 and
    // still reaches the reload.
    if (m_query.numRowsAffected() == -1) {
        Notifier::warning(this, QStringLiteral("Lỗi xóa"), QStringLiteral("Không thể xóa được ghi chú này xin kiểm tra lại"));
        return;
    }
    napDanhSach(m_kyDanhSach);
}

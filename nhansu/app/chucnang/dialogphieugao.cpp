/*
 * Lists, for one pay period, the employees whose slip marks them for a rice voucher, with two
 * amounts formatted by the database with no decimals, and exports that list to a workbook. The
 * constructor runs the list query once; a failure is only logged, and LoadFailure then decides
 * from the model whether the list may be shown. The export checks the pay right, reads the period
 * row for its description and hands period, file name and description to PhieuLuong.
 */
#include "dialogphieugao.h"
#include "sqllistmodel.h"
#include "ui_dialogphieugao.h"

#include "dataaccess.h"
#include "gridformat.h"
#include "permissions.h"
#include "phieuluong.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QDebug>
#include <QFileDialog>
#include <QSqlQueryModel>

DialogPhieuGao::DialogPhieuGao(int kyId, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DialogPhieuGao>())
    , m_kyId(kyId)
    , m_query(QSqlDatabase::database())
{
    ui->setupUi(this);
    m_danhSach = new SqlListModel(this);
    QSqlQuery q(QSqlDatabase::database());
    QString loi;
    if (!Sql::exec(q,
                   QStringLiteral("select NHAN_VIEN.NHANVIENID,HO_VA_TEN,FORMAT(DUOC_LANH,0),FORMAT(GIA_TRI_PHIEU_GAO,0) "
                                  "from PHIEU_LUONG left join NHAN_VIEN on NHAN_VIEN.NHANVIENID = "
                                  "PHIEU_LUONG.NHANVIENID,THAM_SO where KYID = :kyid and DUOC_HUONG_PHIEU_GAO = true"),
                   {kyId}, &loi))
        qDebug() << "Khong lay duoc danh sach phieu gao" << loi;
    m_danhSach->setQuery(q);
    // Four titles for the four selected columns; columns 2 and 3 are then shown as money.
    const char *const tieuDe[] = {"MS", "Họ Và Tên", "Được lãnh", "Giá trị phiếu gạo"};
    for (int i = 0; i < 4; ++i)
        m_danhSach->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(tieuDe[i]));
    ui->treeViewPhieuGao->setModel(m_danhSach);
    showMoneyColumns(ui->treeViewPhieuGao, {2, 3});
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách phiếu gạo"), {m_danhSach});
}

DialogPhieuGao::~DialogPhieuGao() = default;

// The rice-voucher list is payroll data: the export takes the pay right
// ("xemTinhLuong"), as the attendance window's "DS Phiếu gạo" does.
void DialogPhieuGao::on_pushButtonExportPGExportPG_clicked()
{
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::xemTinhLuong), this, QStringLiteral("xuất danh sách phiếu gạo")))
        return;
    // Cleared first, since the same member query is reused on every export.
    m_query.clear();
    // A period with no row stops the export just as a failed query does, with only a log line.
    if (!Sql::exec(m_query, QStringLiteral("select * from KY where KYID=:kyid"), {m_kyId}) || !m_query.next()) {
        qDebug() << "Khong the lay thong tin ky " << m_query.lastError().text();
        return;
    }
    const QString dienGiai = m_query.value(QStringLiteral("DIEN_GIAI")).toString();
    const QString tenFile = QFileDialog::getSaveFileName(this, QStringLiteral("Save File"), QStringLiteral("/"),
                                                         QStringLiteral("Excel (*.xlsx)"));
    PhieuLuong phieuLuong;
    phieuLuong.xuatDanhSachPhieuGao(m_kyId, tenFile, dienGiai);
}

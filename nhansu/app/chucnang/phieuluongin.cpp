// The payroll prints of a period: each loads its template into the report
// engine, hands it the period key (and whatever else it needs) and previews
// or prints it. The templates select their own rows with the keys.
#include "phieuluong.h"
#include "sqllistmodel.h"

#include "dataaccess.h"
#include "lrreportengine.h"
#include "taikhoan.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQueryModel>
#include <memory>

namespace {

std::unique_ptr<LimeReport::ReportEngine> moMauIn(const char *tenMau)
{
    auto report = std::make_unique<LimeReport::ReportEngine>();
    report->loadFromFile(LimeReport::ReportEngine::reportsDirectory() + QLatin1Char('/') + QLatin1String(tenMau),
                         false);
    return report;
}

// The confirmation slip: the one slip of the employee and period (the
// columns cot), with the period's name. The engine owns the model.
std::unique_ptr<LimeReport::ReportEngine> moPhieuXacNhan(const QString &cot, const QString &nhanVienId, int kyId)
{
    auto *model = new SqlListModel;
    QSqlQuery q(QSqlDatabase::database());
    QString loi;
    if (!Sql::exec(q,
                   QStringLiteral("select ") + cot
                       + QStringLiteral(",KY.DIEN_GIAI as TEN_KY from PHIEU_LUONG left join KY on "
                                        "KY.KYID = PHIEU_LUONG.KYID where PHIEU_LUONG.KYID = :kyid and "
                                        "PHIEU_LUONG.NHANVIENID = :nvid"),
                   {kyId, nhanVienId}, &loi))
        qDebug() << "Khong lay duoc phieu luong" << loi;
    model->setQuery(q);
    auto report = moMauIn("phieu_xac_nhan_luong.lrxml");
    report->dataManager()->addModel(QStringLiteral("phieu_luong"), model, true);
    return report;
}

// "-" + name + tab for every row of the list, after the label; empty when
// the list failed or is empty.
QString danhSachTen(QSqlQuery &q, const QString &sql, int kyHienTai, int ky1, const QString &nhan)
{
    q.clear();
    if (!Sql::exec(q, sql, {kyHienTai, ky1}))
        return QString();
    QString s = nhan;
    int soDong = 0;
    while (q.next()) {
        s += QLatin1Char('-') + q.value(1).toString() + QLatin1Char('\t');
        ++soDong;
    }
    return soDong > 0 ? s : QString();
}

} // namespace

void PhieuLuong::inPhieuXacNhanLuong(const QString &nhanVienId, int kyId)
{
    auto report = moPhieuXacNhan(cacCotPhieu(), nhanVienId, kyId);
    qDebug() << "Che do debug";
    report->previewReport(8);
}

bool PhieuLuong::inPhieuXacNhanLuongMayIn(const QString &nhanVienId, int kyId, QPrinter *printer)
{
    auto report = moPhieuXacNhan(cacCotPhieu(), nhanVienId, kyId);
    return report->printReport(printer);
}

void PhieuLuong::inTraLuongQuaTaiKhoan(int kyId)
{
    auto report = moMauIn("tra_luong_qua_tai_khoan.lrxml");
    report->dataManager()->setReportVariable(QStringLiteral("kyid"), kyId);
    report->setShowProgressDialog(true);
    report->previewReport(8);
}

bool PhieuLuong::inChiTietBaoHiemKy(int kyId)
{
    auto report = moMauIn("bc_baohiem_chitiet.lrxml");
    report->dataManager()->setReportVariable(QStringLiteral("kyid"), kyId);
    report->previewReport(8);
    return true;
}

void PhieuLuong::inKiemChiLuong(int kyId)
{
    auto report = moMauIn("bc_kiem_chi_luong.lrxml");
    report->dataManager()->setReportVariable(QStringLiteral("kyid"), kyId);
    report->setShowProgressDialog(true);
    report->previewReport(8);
}

bool PhieuLuong::inBaoHiem(int kyId)
{
    auto report = moMauIn("bc_baohiem.lrxml");
    LimeReport::DataManager *dm = report->dataManager();
    dm->setReportVariable(QStringLiteral("kyid"), kyId);

    // Entering: a slip of the period with a base salary and none of period
    // kyId - 1; leaving the other way round.
    const QString sql = QStringLiteral(
        "select PHIEU_LUONG.NHANVIENID,HO_VA_TEN from PHIEU_LUONG left join NHAN_VIEN on NHAN_VIEN.NHANVIENID = "
        "PHIEU_LUONG.NHANVIENID where PHIEU_LUONG.LUONG_CO_BAN>0 and KYID=:kyid_hientai and PHIEU_LUONG.NHANVIENID "
        "not in (select NHANVIENID from PHIEU_LUONG where PHIEU_LUONG.LUONG_CO_BAN>0 and KYID = :kyid_1)");
    const QString tang = danhSachTen(m_query, sql, kyId, kyId - 1, QStringLiteral("Tăng: "));
    if (!tang.isEmpty())
        dm->setReportVariable(QStringLiteral("tangStr"), tang);
    const QString giam = danhSachTen(m_query, sql, kyId - 1, kyId, QStringLiteral("Giảm: "));
    if (!giam.isEmpty())
        dm->setReportVariable(QStringLiteral("giamStr"), giam);

    const QStringList dangNhap = TaiKhoan::lastLogin();
    if (dangNhap.size() > 1 && !dangNhap.at(1).isNull())
        dm->setReportVariable(QStringLiteral("nguoiLap"), dangNhap.at(1));

    m_query.clear();
    if (Sql::exec(m_query, QStringLiteral("select DIEN_GIAI from KY where KYID = :kyid"), {kyId}) && m_query.next())
        dm->setReportVariable(QStringLiteral("ky"), m_query.value(0).toString());

    report->previewReport(8);
    return true;
}

#include "phieuluong.h"

#include "lrreportengine.h"

#include <QDebug>
#include <QSqlDatabase>
#include <memory>

PhieuLuong::PhieuLuong()
    : m_query(QSqlDatabase::database())
{
}

bool PhieuLuong::inDanhSachPhieuGao(int kyId)
{
    auto report = std::make_unique<LimeReport::ReportEngine>();
    report->loadFromFile(LimeReport::ReportEngine::reportsDirectory() + QStringLiteral("/bc_danh_sach_phieu_gao.lrxml"),
                         false);
    report->dataManager()->setReportVariable(QStringLiteral("kyid"), kyId);
    report->previewReport(8);
    return true;
}

bool PhieuLuong::inThanhToanTienCom(int kyId)
{
    auto report = std::make_unique<LimeReport::ReportEngine>();
    report->loadFromFile(LimeReport::ReportEngine::reportsDirectory() + QStringLiteral("/bc_thanh_toan_tien_com.lrxml"),
                         false);
    report->dataManager()->setReportVariable(QStringLiteral("kyid"), kyId);
    report->setShowProgressDialog(true);
    qDebug() << kyId;
    report->previewReport(8);
    return true;
}

bool PhieuLuong::inNgayNghi(int kyId, int phongBanId)
{
    LimeReport::ReportEngine report;
    report.loadFromFile(LimeReport::ReportEngine::reportsDirectory() + QStringLiteral("/xem_ngay_nghi.lrxml"), false);
    report.dataManager()->setReportVariable(QStringLiteral("kyid"), kyId);
    report.dataManager()->setReportVariable(QStringLiteral("phongbanid"), phongBanId);
    report.setShowProgressDialog(true);
    report.previewReport(8);
    return true;
}

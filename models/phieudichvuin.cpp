/*
 * Each call builds its own LimeReport engine, loads the named template from the reports folder,
 * sets maphieuuuid, and opens the preview with a progress dialog. The engine is freed when the
 * function returns.
 */
#include "phieudichvuin.h"

#include "lrreportengine.h"

#include <QCoreApplication>

#include <memory>

void xemTruocPhieuDichVu(const QString &tenMau, const QString &maPhieuUuid)
{
    auto report = std::make_unique<LimeReport::ReportEngine>();
    report->loadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/") + tenMau
                             + QStringLiteral(".lrxml"),
                         false);
    report->dataManager()->setReportVariable(QStringLiteral("maphieuuuid"), maPhieuUuid);
    report->setShowProgressDialog(true);
    report->previewReport(LimeReport::PreviewBarsUserSetting);
}

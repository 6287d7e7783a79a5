#pragma once
// The report engine: load a template (.lrxml), give it variables and data
// through dataManager(), then preview, print or save it as PDF.
//
//   LimeReport::ReportEngine report;
//   report.loadFromFile(QCoreApplication::applicationDirPath()
//                       + "/reports/kd_bang_bao_gia.lrxml", false);
//   report.dataManager()->setReportVariable("baogiaid", baoGiaId);
//   report.setShowProgressDialog(true);
//   report.previewReport(LimeReport::PreviewBarsUserSetting);
//
// A template that is missing or broken is reported: loadFromFile returns
// false with lastError(), and preview or print then show that message in a
// warning box instead of an empty page and return false.
//
// Tests replace the windows with setOutputHook(): preview, print and design
// then call the hook (which can look at reportFileName() and the data
// manager's variables) and return its result.

#include "lrdatamanager.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace LimeReport {

enum PreviewHint {
    ShowAllPreviewBars = 0,
    HidePreviewToolBar = 1,
    HidePreviewMenuBar = 2,
    HidePreviewStatusBar = 4,
    // Bars as the user left them last time.
    PreviewBarsUserSetting = 8
};
Q_DECLARE_FLAGS(PreviewHints, PreviewHint)

class ReportRenderer;
class ReportTemplate;

class ReportEngine : public QObject
{
    Q_OBJECT
public:
    enum Output { Preview, Print, Pdf, Design };
    using OutputHook = std::function<bool(ReportEngine &engine, Output output)>;

    explicit ReportEngine(QObject *parent = nullptr);
    ~ReportEngine() override;

    // Reads the template. `autoReload` is accepted for the callers' sake;
    // the preview always shows the template as loaded.
    bool loadFromFile(const QString &fileName, bool autoReload = true);
    bool loadFromString(const QString &xml);
    bool isLoaded() const;
    QString reportFileName() const { return m_fileName; }
    QString reportName() const;
    QString lastError() const { return m_error; }

    DataManager *dataManager() const { return m_dataManager; }

    void setShowProgressDialog(bool show) { m_showProgress = show; }
    bool isShowProgressDialog() const { return m_showProgress; }

    // Modal preview; returns when it is closed. False when the report could
    // not be made (the reason was shown and is in lastError()).
    bool previewReport(PreviewHints hints = PreviewBarsUserSetting);
    bool previewReport(int hints) { return previewReport(PreviewHints(QFlag(hints))); }
    // Prints on the printer; without one the print dialog asks for it.
    bool printReport(QPrinter *printer = nullptr);
    // Renders the report into a PDF file.
    bool printToPDF(const QString &fileName);
    // Opens the template editor (modal); returns when it is closed.
    bool designReport();

    // The pages of the last rendering (preview, print or PDF).
    int renderedPageCount() const { return m_pageCount; }
    // The text of each page of the last rendering, line by line.
    QStringList renderedPageTexts() const { return m_pageTexts; }
    // The report's body as plain text, rendered with the current data.
    QString renderedText();

    static void setOutputHook(const OutputHook &hook);
    static OutputHook outputHook();

    // Where the report layer's errors ("Lỗi báo cáo", the designer's) go:
    // a warning box by default (the log without widgets); tests install a
    // handler (ReportRecorder does) that records them instead.
    using MessageHandler = std::function<void(QWidget *parent, const QString &title, const QString &text)>;
    static void setMessageHandler(const MessageHandler &handler);
    static MessageHandler messageHandler();
    static void showMessage(QWidget *parent, const QString &title, const QString &text);
    // "reports" beside the executable.
    static QString reportsDirectory();

private:
    // Renders on the printer: with `prepared`, its data and the pages it
    // placed; else the data read now.
    bool render(QPrinter *printer, ReportRenderer *prepared = nullptr);
    void showError() const;
    QWidget *parentWidget() const;

    DataManager *m_dataManager;
    std::unique_ptr<ReportTemplate> m_template;
    bool m_loaded = false;
    bool m_showProgress = false;
    QString m_fileName;
    QString m_error;
    int m_pageCount = 0;
    QStringList m_pageTexts;
};

} // namespace LimeReport

Q_DECLARE_OPERATORS_FOR_FLAGS(LimeReport::PreviewHints)

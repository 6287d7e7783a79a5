/*
 * Runs a loaded template to a preview window, a printer, a PDF file or the template designer. Two
 * process-wide stores, held in function-local statics, are shared by every engine: the output
 * hook, which when set takes over preview, print, PDF and design, and the message handler, which
 * replaces the warning box. Each output goes through render, where a ReportRenderer reads the data
 * through the DataManager (prepare) and then paints the pages, reporting progress; its page count
 * and page texts are kept for renderedPageCount and renderedPageTexts. Failures land in m_error,
 * which showError displays under the title "Lỗi báo cáo".
 */
#include "lrreportengine.h"
#include "lrreportdesigner.h"
#include "lrreportrenderer.h"
#include "lrreporttemplate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QSettings>
#include <QToolBar>

#include <utility>

namespace LimeReport {

namespace {
// One hook for the whole process: setting it on any engine changes the behaviour of all engines.
ReportEngine::OutputHook &hookStore()
{
    static ReportEngine::OutputHook hook;
    return hook;
}

// False for a QCoreApplication or when no application object exists; every path that would open a
// window checks it first.
bool haveGui()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}
} // namespace

// The DataManager is a QObject child and dies with the engine; m_template always exists, so load
// and parse never meet a null template.
ReportEngine::ReportEngine(QObject *parent)
    : QObject(parent), m_dataManager(new DataManager(this)), m_template(std::make_unique<ReportTemplate>())
{
}

ReportEngine::~ReportEngine()
{
}

void ReportEngine::setOutputHook(const OutputHook &hook) { hookStore() = hook; }
ReportEngine::OutputHook ReportEngine::outputHook() { return hookStore(); }

static ReportEngine::MessageHandler &messageStore()
{
    static ReportEngine::MessageHandler handler;
    return handler;
}

void ReportEngine::setMessageHandler(const MessageHandler &handler) { messageStore() = handler; }
ReportEngine::MessageHandler ReportEngine::messageHandler() { return messageStore(); }

// A handler takes precedence over both the warning box and the log, so tests see every message
// without a window.
void ReportEngine::showMessage(QWidget *parent, const QString &title, const QString &text)
{
    if (messageStore())
        messageStore()(parent, title, text);
    else if (haveGui())
        QMessageBox::warning(parent, title, text);
    else
        qWarning("%s", qPrintable(text));
}

QString ReportEngine::reportsDirectory()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/reports");
}

// m_fileName is set even when loading fails, so reportFileName and reportName still name the
// template that failed.
bool ReportEngine::loadFromFile(const QString &fileName, bool autoReload)
{
    Q_UNUSED(autoReload)
    m_fileName = fileName;
    m_loaded = m_template->load(fileName);
    m_error = m_loaded ? QString() : m_template->errorString();
    return m_loaded;
}

// The file name is cleared, so reportName depends only on the template's title here and is empty
// without one.
bool ReportEngine::loadFromString(const QString &xml)
{
    m_fileName.clear();
    m_loaded = m_template->parse(xml.toUtf8());
    m_error = m_loaded ? QString() : m_template->errorString();
    return m_loaded;
}

bool ReportEngine::isLoaded() const { return m_loaded; }

// With no title, "/app/reports/kd_bang_bao_gia.lrxml" gives "kd_bang_bao_gia"; completeBaseName
// drops only the last suffix, so "a.b.lrxml" gives "a.b".
QString ReportEngine::reportName() const
{
    if (!m_template->title.isEmpty())
        return m_template->title;
    return QFileInfo(m_fileName).completeBaseName();
}

// The nearest widget among the QObject ancestors, else the active window; null without a GUI.
QWidget *ReportEngine::parentWidget() const
{
    for (QObject *o = parent(); o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<QWidget *>(o);
    return haveGui() ? QApplication::activeWindow() : nullptr;
}

void ReportEngine::showError() const
{
    showMessage(haveGui() ? parentWidget() : nullptr, QStringLiteral("Lỗi báo cáo"), m_error);
}

bool ReportEngine::render(QPrinter *printer, ReportRenderer *prepared)
{
    if (!m_loaded) {
        // An error already kept from loading is left in place, so the caller sees why the template
        // did not load.
        if (m_error.isEmpty())
            m_error = QStringLiteral("Chưa nạp mẫu báo cáo");
        return false;
    }
    QScopedPointer<QProgressDialog> progress;
    if (m_showProgress && haveGui()) {
        // No cancel text means no cancel button; the range 0..0 shows a busy bar until paint
        // reports the page count, and processEvents lets it appear before the work blocks the
        // thread.
        progress.reset(new QProgressDialog(QStringLiteral("Đang tạo báo cáo..."), QString(), 0, 0, parentWidget()));
        progress->setWindowTitle(reportName());
        progress->setMinimumDuration(300);
        progress->setValue(0);
        QCoreApplication::processEvents();
    }
    ReportRenderer own;
    ReportRenderer &renderer = prepared ? *prepared : own;
    // With `prepared` its data and placed pages are reused, so no statement runs a second time.
    if (!prepared && !renderer.prepare(*m_template, *m_dataManager)) {
        m_error = renderer.errorString();
        return false;
    }
    // The callback sets the maximum to the page total and the value to the current page, for
    // example 3 of 10.
    const bool ok = renderer.paint(printer, [&progress](int page, int pages) {
        if (progress) {
            progress->setMaximum(pages);
            progress->setValue(page);
        }
    });
    // Kept even when painting fails, so the counters describe the last attempt.
    m_pageCount = renderer.pageCount();
    m_pageTexts = renderer.pageTexts();
    if (!ok)
        m_error = renderer.errorString();
    return ok;
}

// Each call reads the data anew with a new renderer; an unloaded template gives an empty string
// and leaves m_error unchanged.
QString ReportEngine::renderedText()
{
    if (!m_loaded)
        return QString();
    ReportRenderer renderer;
    if (!renderer.prepare(*m_template, *m_dataManager)) {
        m_error = renderer.errorString();
        return QString();
    }
    return renderer.plainText();
}

bool ReportEngine::previewReport(PreviewHints hints)
{
    // The hook is called before the loaded check, so it also sees engines whose template failed to
    // load.
    if (hookStore())
        return hookStore()(*this, Preview);
    if (!m_loaded || !haveGui()) {
        if (!haveGui())
            m_error = QStringLiteral("Xem trước báo cáo cần giao diện");
        showError();
        return false;
    }
    // Fetch the data and place every page up front, so that a failing
    // source or a document beyond the bounds is refused before the preview
    // window opens; the preview's first painting draws those pages.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(reportName());
    ReportRenderer laidOut;
    if (!laidOut.prepare(*m_template, *m_dataManager) || !laidOut.layout(&printer)) {
        m_error = laidOut.errorString();
        showError();
        return false;
    }
    QPrintPreviewDialog dialog(&printer, parentWidget());
    dialog.setWindowTitle(QStringLiteral("Xem trước - %1").arg(reportName()));
    bool failed = false;
    // The first painting draws the pages placed above; a later one (the
    // page set up again, a print from the preview) reads and places anew.
    ReportRenderer *placed = &laidOut;
    // std::exchange hands the placed pages to the first paint only and leaves null behind, so
    // every later paint reads and places anew. The flags live on this stack frame, which outlasts
    // the modal exec.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this, &failed, &placed](QPrinter *p) {
        if (!render(p, std::exchange(placed, nullptr)))
            failed = true;
    });
    QToolBar *bar = dialog.findChild<QToolBar *>();
    QSettings settings(QStringLiteral("Torvo"), QStringLiteral("Torvo"));
    // Earlier builds stored the bar as hidden after every preview; a new key
    // leaves that value behind.
    const QString barKey = QStringLiteral("report/previewToolBarShown");
    if (bar) {
        // Hiding the bar wins over the stored user setting.
        if (hints.testFlag(HidePreviewToolBar))
            bar->setVisible(false);
        else if (hints.testFlag(PreviewBarsUserSetting))
            bar->setVisible(settings.value(barKey, true).toBool());
    }
    dialog.resize(900, 700);
    dialog.exec();
    // The dialog is hidden by now, so isVisible() is false for every child:
    // store whether the user left the bar shown within the dialog.
    if (bar && hints.testFlag(PreviewBarsUserSetting))
        settings.setValue(barKey, bar->isVisibleTo(&dialog));
    // Any paint that failed while the window was open is shown once after it closes.
    if (failed) {
        showError();
        return false;
    }
    return true;
}

bool ReportEngine::printReport(QPrinter *printer)
{
    if (hookStore())
        return hookStore()(*this, Print);
    if (!m_loaded) {
        showError();
        return false;
    }
    QScopedPointer<QPrinter> own;
    if (!printer) {
        if (!haveGui()) {
            m_error = QStringLiteral("Chưa chọn máy in");
            return false;
        }
        own.reset(new QPrinter(QPrinter::HighResolution));
        QPrintDialog dialog(own.data(), parentWidget());
        dialog.setWindowTitle(QStringLiteral("In %1").arg(reportName()));
        // Cancelling the print dialog returns false without a message and leaves m_error as it
        // was.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        printer = own.data();
    }
    if (!render(printer)) {
        showError();
        return false;
    }
    return true;
}

// Unlike preview and print, errors here are never shown; the caller reads lastError().
bool ReportEngine::printToPDF(const QString &fileName)
{
    if (hookStore())
        return hookStore()(*this, Pdf);
    if (fileName.isEmpty()) {
        m_error = QStringLiteral("Chưa có tên tệp PDF");
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setDocName(reportName());
    if (!render(&printer))
        return false;
    // A render that reports success but leaves the file missing or empty still fails.
    if (QFileInfo(fileName).size() <= 0) {
        m_error = QStringLiteral("Không ghi được tệp PDF: %1").arg(QDir::toNativeSeparators(fileName));
        return false;
    }
    return true;
}

bool ReportEngine::designReport()
{
    if (hookStore())
        return hookStore()(*this, Design);
    if (!haveGui())
        return false;
    // Returns true whenever the designer was shown, whether or not anything was saved.
    ReportDesigner designer(this, parentWidget());
    designer.exec();
    return true;
}

} // namespace LimeReport

/*
 * Lets a user edit report templates as raw XML: the list holds each *.lrxml file of the engine's
 * reports directory, activating one loads it into the editor, and the buttons check, preview, save
 * or create a template. m_file holds the absolute path being edited, and the editor document's
 * modified flag marks unsaved changes; confirmDiscard reads that flag before switching file,
 * starting a new template or closing. check parses the editor text with a fresh ReportTemplate,
 * and save writes nothing unless check returns empty. Preview runs the text in a separate engine
 * with the variables of the engine given to the constructor.
 */
#include "lrreportdesigner.h"
#include "lrreportengine.h"
#include "lrreporttemplate.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QVBoxLayout>

namespace LimeReport {

namespace {
// The text a new template starts with: QString::arg fills both %1 with the file name without its
// extension, giving one band over a data source that selects the constant 1 as SO, shown through
// $F{SO}.
const char *const kSkeleton =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<report title=\"%1\" page=\"A4\" orientation=\"portrait\" margins=\"15 12 15 12\" font=\"Arial\" fontSize=\"10\">\n"
    "  <datasource name=\"ds\">\n"
    "    SELECT 1 AS SO\n"
    "  </datasource>\n"
    "  <pageFooter><![CDATA[<p align=\"right\">Trang $PAGE/$PAGES</p>]]></pageFooter>\n"
    "  <text><![CDATA[<h2 align=\"center\">%1</h2>]]></text>\n"
    "  <band datasource=\"ds\">\n"
    "    <column title=\"Số\" width=\"100\" align=\"right\">$F{SO}</column>\n"
    "  </band>\n"
    "</report>\n";
}

// m_engine is not owned and may be null; the dialog then opens no file at start and preview copies
// no variables.
ReportDesigner::ReportDesigner(ReportEngine *engine, QWidget *parent)
    : QDialog(parent), m_engine(engine)
{
    setWindowTitle(QStringLiteral("Sửa mẫu báo cáo"));
    resize(1000, 700);

    m_list = new QListWidget(this);
    m_editor = new QPlainTextEdit(this);
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_status = new QLabel(this);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_list);
    splitter->addWidget(m_editor);
    // Index 1 is the editor, so it takes four parts of any width the splitter gains for the list's
    // one.
    splitter->setStretchFactor(1, 4);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *newButton = buttons->addButton(QStringLiteral("Mẫu mới"), QDialogButtonBox::ActionRole);
    QPushButton *checkButton = buttons->addButton(QStringLiteral("Kiểm tra"), QDialogButtonBox::ActionRole);
    QPushButton *previewButton = buttons->addButton(QStringLiteral("Xem thử"), QDialogButtonBox::ActionRole);
    QPushButton *saveButton = buttons->addButton(QStringLiteral("Lưu"), QDialogButtonBox::ActionRole);
    // Close is wired to close() rather than reject(), so closeEvent asks before unsaved changes
    // are dropped.
    QPushButton *closeButton = buttons->addButton(QStringLiteral("Đóng"), QDialogButtonBox::RejectRole);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_status);
    layout->addWidget(buttons);

    connect(newButton, &QPushButton::clicked, this, &ReportDesigner::newTemplate);
    connect(checkButton, &QPushButton::clicked, this, [this]() {
        const QString error = check();
        m_status->setText(error.isEmpty() ? QStringLiteral("Mẫu hợp lệ.") : error);
    });
    connect(previewButton, &QPushButton::clicked, this, &ReportDesigner::preview);
    connect(saveButton, &QPushButton::clicked, this, &ReportDesigner::save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    // Activating the file already open does nothing, so its edits are not reloaded away; any other
    // file opens only after confirmDiscard agrees. Items compare by the absolute path kept in
    // UserRole, not by the shown name.
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        if (item && item->data(Qt::UserRole).toString() != m_file && confirmDiscard())
            openFile(item->data(Qt::UserRole).toString());
    });

    // The engine's template opens only when its file name is set and names an existing file;
    // otherwise m_file stays empty and save refuses until a file is chosen.
    refreshList();
    if (m_engine && !m_engine->reportFileName().isEmpty() && QFileInfo(m_engine->reportFileName()).isFile())
        openFile(m_engine->reportFileName());
}

// A missing reports directory gives an empty list; entries are regular files only, sorted by name.
void ReportDesigner::refreshList()
{
    m_list->clear();
    const QDir dir(ReportEngine::reportsDirectory());
    for (const QFileInfo &fi : dir.entryInfoList({QStringLiteral("*.lrxml")}, QDir::Files, QDir::Name)) {
        auto *item = new QListWidgetItem(fi.fileName(), m_list);
        item->setData(Qt::UserRole, fi.absoluteFilePath());
    }
}

bool ReportDesigner::openFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        m_status->setText(QStringLiteral("Không mở được %1").arg(QDir::toNativeSeparators(fileName)));
        return false;
    }
    // The size is checked before readAll, so an oversized file is never read into memory; on
    // either failure the editor and m_file keep their previous state.
    if (f.size() > ReportTemplate::maxFileSize) {
        m_status->setText(QStringLiteral("%1 dài hơn %2 MiB, quá giới hạn của một mẫu báo cáo")
                              .arg(QDir::toNativeSeparators(fileName))
                              .arg(ReportTemplate::maxFileSize >> 20));
        return false;
    }
    m_editor->setPlainText(QString::fromUtf8(f.readAll()));
    // The text just loaded is the saved state, so confirmDiscard passes until the user edits it.
    m_editor->document()->setModified(false);
    m_file = QFileInfo(fileName).absoluteFilePath();
    m_status->setText(QDir::toNativeSeparators(m_file));
    // A file outside the reports directory matches no row and leaves the selection as it was.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toString() == m_file)
            m_list->setCurrentRow(i);
    return true;
}

// Returns an empty string when the text parses, else the template's error text; nothing is written
// or kept.
QString ReportDesigner::check() const
{
    ReportTemplate t;
    return t.parse(m_editor->toPlainText().toUtf8(), m_file) ? QString() : t.errorString();
}

// Validation comes before the file check, so an invalid text is never written. QSaveFile writes to
// a temporary file and replaces the target only on commit, so a failed write leaves the old
// template intact.
bool ReportDesigner::save()
{
    const QString error = check();
    if (!error.isEmpty()) {
        ReportEngine::showMessage(this, windowTitle(), error);
        return false;
    }
    if (m_file.isEmpty()) {
        m_status->setText(QStringLiteral("Chưa chọn tệp mẫu."));
        return false;
    }
    QSaveFile f(m_file);
    if (!f.open(QIODevice::WriteOnly) || f.write(m_editor->toPlainText().toUtf8()) < 0 || !f.commit()) {
        ReportEngine::showMessage(this, windowTitle(),
                                  QStringLiteral("Không lưu được %1: %2").arg(QDir::toNativeSeparators(m_file),
                                                                               f.errorString()));
        return false;
    }
    m_editor->document()->setModified(false);
    m_status->setText(QStringLiteral("Đã lưu %1").arg(QDir::toNativeSeparators(m_file)));
    return true;
}

bool ReportDesigner::confirmDiscard()
{
    if (!m_editor->document()->isModified())
        return true;
    // No is the default button, so pressing Enter keeps the unsaved text.
    return QMessageBox::question(this, windowTitle(), QStringLiteral("Bỏ các thay đổi chưa lưu?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void ReportDesigner::newTemplate()
{
    if (!confirmDiscard())
        return;
    bool ok = false;
    QString name = QInputDialog::getText(this, windowTitle(), QStringLiteral("Tên tệp mẫu (không dấu):"),
                                         QLineEdit::Normal, QString(), &ok).trimmed();
    if (!ok || name.isEmpty())
        return;
    // For example "kho" becomes "kho.lrxml" and the skeleton's title becomes "kho"; a name already
    // ending in .lrxml is kept as is.
    if (!name.endsWith(QLatin1String(".lrxml")))
        name += QLatin1String(".lrxml");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        m_status->setText(QStringLiteral("Tên tệp không được chứa dấu gạch chéo."));
        return;
    }
    // mkpath creates the reports directory when it does not exist yet, so the first template can
    // be saved.
    QDir().mkpath(ReportEngine::reportsDirectory());
    m_file = ReportEngine::reportsDirectory() + QLatin1Char('/') + name;
    m_editor->setPlainText(QString::fromLatin1(kSkeleton).arg(QFileInfo(name).completeBaseName()));
    // Marked modified so that, if save fails, the skeleton still counts as unsaved and closing
    // asks first.
    m_editor->document()->setModified(true);
    if (save())
        refreshList();
}

void ReportDesigner::preview()
{
    // A separate engine owned by this dialog, so the preview never replaces the caller's loaded
    // template.
    ReportEngine engine(this);
    if (!engine.loadFromString(m_editor->toPlainText())) {
        ReportEngine::showMessage(this, windowTitle(), engine.lastError());
        return;
    }
    // Only the variables are copied across, by name and value.
    if (m_engine) {
        const QVariantMap vars = m_engine->dataManager()->variables();
        for (auto it = vars.constBegin(); it != vars.constEnd(); ++it)
            engine.dataManager()->setReportVariable(it.key(), it.value());
    }
    engine.previewReport(ShowAllPreviewBars);
}

void ReportDesigner::closeEvent(QCloseEvent *event)
{
    if (confirmDiscard())
        event->accept();
    else
        event->ignore();
}

} // namespace LimeReport

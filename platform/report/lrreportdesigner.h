#pragma once
// A plain editor for the report templates in the "reports" folder: pick a
// template, edit its XML, check it, preview it with the engine's current
// variables and save it.

#include <QDialog>

class QListWidget;
class QPlainTextEdit;
class QLabel;

namespace LimeReport {

class ReportEngine;

class ReportDesigner : public QDialog
{
    Q_OBJECT
public:
    explicit ReportDesigner(ReportEngine *engine, QWidget *parent = nullptr);

    QString currentFile() const { return m_file; }
    // Opens a template file in the editor.
    bool openFile(const QString &fileName);
    // Checks the text; on success writes it to the current file.
    bool save();
    // Empty when the text is a valid template, else the reason.
    QString check() const;
    QPlainTextEdit *editor() const { return m_editor; }

private:
    void refreshList();
    bool confirmDiscard();
    void newTemplate();
    void preview();
    void closeEvent(QCloseEvent *event) override;

    ReportEngine *m_engine;
    QListWidget *m_list;
    QPlainTextEdit *m_editor;
    QLabel *m_status;
    QString m_file;
};

} // namespace LimeReport

#pragma once
// For tests of code that prints: while a recorder lives, no report window
// opens; every preview, print, PDF or designer call of any ReportEngine is
// recorded (template file, variables, models) and answered with `result`;
// the layer's error messages are kept in messages() instead of a box.
//
//   LimeReport::ReportRecorder rec;
//   form.inBaoGia("BG17030001");
//   QCOMPARE(rec.calls().size(), 1);
//   QCOMPARE(rec.calls().first().templateName(), QString("kd_bang_bao_gia.lrxml"));
//   QCOMPARE(rec.calls().first().variables.value("baogiaid").toString(), QString("BG17030001"));

#include "lrreportengine.h"

#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace LimeReport {

class ReportRecorder
{
public:
    struct Call {
        ReportEngine::Output output;
        QString fileName;        // as given to loadFromFile
        bool loaded;             // the template was read without error
        bool showProgress;
        QVariantMap variables;
        QStringList models;
        QString templateName() const { return QFileInfo(fileName).fileName(); }
    };

    explicit ReportRecorder(bool result = true) : m_result(result)
    {
        ReportEngine::setOutputHook([this](ReportEngine &engine, ReportEngine::Output output) {
            m_calls.append({output, engine.reportFileName(), engine.isLoaded(), engine.isShowProgressDialog(),
                            engine.dataManager()->variables(), engine.dataManager()->modelNames()});
            return m_result;
        });
        m_messagesBefore = ReportEngine::messageHandler();
        ReportEngine::setMessageHandler([this](QWidget *, const QString &title, const QString &text) {
            m_messages << title + QLatin1Char('|') + text;
        });
    }
    ~ReportRecorder()
    {
        ReportEngine::setOutputHook(nullptr);
        ReportEngine::setMessageHandler(m_messagesBefore);
    }
    ReportRecorder(const ReportRecorder &) = delete;
    ReportRecorder &operator=(const ReportRecorder &) = delete;

    const QList<Call> &calls() const { return m_calls; }
    // "title|text" of each error message, in order.
    const QStringList &messages() const { return m_messages; }
    void clear()
    {
        m_calls.clear();
        m_messages.clear();
    }
    void setResult(bool result) { m_result = result; }

private:
    QList<Call> m_calls;
    QStringList m_messages;
    ReportEngine::MessageHandler m_messagesBefore;
    bool m_result;
};

} // namespace LimeReport

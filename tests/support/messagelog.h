#pragma once
// The messages (debug, info, warning ...) the code under test prints while a
// MessageLog lives, each also passed on to the handler before it (Qt Test's),
// so that the log still shows them. Qt Test stops printing after 2,000
// messages of a test function: code a test runs many times must stay quiet.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class MessageLog
{
public:
    MessageLog()
        : m_outer(s_current)
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&MessageLog::handle);
    }
    ~MessageLog()
    {
        qInstallMessageHandler(m_previous);
        s_current = m_outer;
    }
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    const QStringList &lines() const { return m_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        MessageLog *log = s_current;
        if (!log)
            return;
        log->m_lines << text;
        if (log->m_previous)
            log->m_previous(type, context, text);
    }

    inline static MessageLog *s_current = nullptr;
    MessageLog *m_outer = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

#pragma once
// A row of a test run under a locale of its own, as on a machine started with
// that locale: the program starts itself again for that one row, with LANG set
// to the row's locale and no LC_* variable, so Qt reads the locale at start-up
// exactly as it does on the machine (QLocale(), the system locale and every
// widget's locale). The row then passes when that run passes. Whatever locale
// the test program itself runs under, each row sees only its own.
//
//     void typedDecimal_data() { QTest::addColumn<QByteArray>("lang"); ...
//                                QTest::newRow("vi_VN") << QByteArray("vi_VN.UTF-8"); }
//     void typedDecimal() { QFETCH(QByteArray, lang); TORVO_UNDER_LOCALE(lang); ...checks... }
//
// The run for the row works in a database of its own (torvo_t_<program>_<row
// locale>) in the program's directory, and runs only the test class of the
// source that asks for it.

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace LocaleRun {

// The locale this process was started under for one row; empty in the test
// program as ctest starts it.
inline QByteArray rowLocale()
{
    return qgetenv("TORVO_TEST_LOCALE");
}

// Runs the current test function's current row again in a process of its own
// with LANG=lang; returns its exit code (-1 when it did not finish) and puts
// its failures (with their compared values and places) in *output.
inline int runRow(const char *sourceFile, const QByteArray &lang, QString *output)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : env.keys())
        if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANGUAGE"))
            env.remove(name);
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
    env.insert(QStringLiteral("TORVO_TEST_LOCALE"), QString::fromLatin1(lang));
    env.insert(QStringLiteral("TORVO_TEST_FILES"), QFileInfo(QString::fromLocal8Bit(sourceFile)).fileName());
    env.remove(QStringLiteral("TORVO_TEST_WORKDIR")); // the program's directory stays as it is
    // Its own database: torvo_t_<program>_<language_COUNTRY>.
    QString group = env.value(QStringLiteral("TORVO_TEST_GROUP"),
                              QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    group += QLatin1Char('_') + QString::fromLatin1(lang).section(QLatin1Char('.'), 0, 0);
    group.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    env.insert(QStringLiteral("TORVO_TEST_GROUP"), group);

    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    QString row = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        row += QLatin1Char(':') + QString::fromUtf8(QTest::currentDataTag());
    run.start(QCoreApplication::applicationFilePath(), {row});
    const bool finished = run.waitForFinished(240000);
    if (!finished)
        run.kill();
    const QStringList lines = QString::fromUtf8(run.readAll()).split(QLatin1Char('\n'));
    QStringList failures;
    bool inFailure = false;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("FAIL!")) || line.startsWith(QLatin1String("XPASS"))
            || line.startsWith(QLatin1String("QFATAL")))
            inFailure = true;
        else if (!line.startsWith(QLatin1String("   ")))
            inFailure = false;
        if (inFailure)
            failures << line;
    }
    if (!finished)
        failures << QStringLiteral("no end after 240 s");
    else if (run.exitStatus() != QProcess::NormalExit)
        failures << QStringLiteral("crashed");
    *output = QStringLiteral("under LANG=%1:\n%2").arg(QString::fromLatin1(lang), failures.join(QLatin1Char('\n')));
    return finished && run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
}

} // namespace LocaleRun

// In the test program: runs the current row under `lang` in a process of its
// own and ends the row with that run's verdict. In that process: goes on with
// the row's checks.
#define TORVO_UNDER_LOCALE(lang)                                                                 \
    do {                                                                                         \
        if (LocaleRun::rowLocale().isEmpty()) {                                                  \
            QString torvoLocaleOutput;                                                           \
            const int torvoLocaleExit = LocaleRun::runRow(__FILE__, (lang), &torvoLocaleOutput); \
            QVERIFY2(torvoLocaleExit == 0, qPrintable(torvoLocaleOutput));                       \
            return;                                                                              \
        }                                                                                        \
        QCOMPARE(LocaleRun::rowLocale(), QByteArray(lang));                                      \
    } while (0)

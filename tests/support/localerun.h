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
// source that asks for it. The rows of one run of the program under one
// locale share that database: the first row's process makes it from the
// schema, each later row's finds it as the schema made it again (see
// testdb.h), so a row starts from the same empty tables as before, without
// the whole schema loaded again for each row. The row's process has the
// time bound of a test function (QTEST_FUNCTION_TIMEOUT), the same as the
// program's own functions and as ctest's bound on the whole program.

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtTest>

namespace LocaleRun {

// The locale this process was started under for one row; empty in the test
// program as ctest starts it.
inline QByteArray rowLocale()
{
    return qgetenv("TORVO_TEST_LOCALE");
}

// The bound on a test function, in milliseconds: QTEST_FUNCTION_TIMEOUT as
// ctest sets it (tests/CMakeLists.txt), else Qt Test's own default.
inline int functionTimeout()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok);
    return ok && ms > 0 ? ms : 300000;
}

// Runs the current test function's current row again in a process of its own
// with LANG=lang; returns its exit code (-1 when it did not finish) and puts
// its failures (with their compared values and places) in *output.
inline int runRow(const char *sourceFile, const QByteArray &lang, QString *output)
{
    // This run of the program, which the rows' processes share their
    // databases within.
    if (qEnvironmentVariableIsEmpty("TORVO_TEST_RUN"))
        qputenv("TORVO_TEST_RUN", QUuid::createUuid().toByteArray(QUuid::WithoutBraces));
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
    const int bound = functionTimeout();
    const bool finished = run.waitForFinished(bound);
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
        failures << QStringLiteral("no end after %1 s").arg(bound / 1000);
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

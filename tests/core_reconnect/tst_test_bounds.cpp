// Every test program ctest runs carries the suite's time bound twice: ctest's
// own (TIMEOUT) and Qt Test's on each test function (QTEST_FUNCTION_TIMEOUT,
// in milliseconds), both TORVO_TEST_TIMEOUT. Without the second, Qt Test
// stops a function after its own default of 5 minutes, whatever ctest
// allows, and a slow machine fails a program that was within its bound.
// Read from the tests as ctest registered them.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

class TstTestBounds : public QObject
{
    Q_OBJECT
private slots:
    void everyTestCarriesTheBound();
};

void TstTestBounds::everyTestCarriesTheBound()
{
    QProcess ctest;
    ctest.setWorkingDirectory(QStringLiteral(TORVO_BUILD_DIR));
    ctest.start(QStringLiteral(TORVO_CTEST), {QStringLiteral("--show-only=json-v1")});
    QVERIFY2(ctest.waitForFinished(300000), "ctest did not answer");
    QCOMPARE(ctest.exitCode(), 0);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(ctest.readAllStandardOutput(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));

    const int bound = TORVO_TEST_TIMEOUT;
    const QString functionBound = QStringLiteral("QTEST_FUNCTION_TIMEOUT=%1").arg(qint64(bound) * 1000);
    QStringList names;
    QStringList without;
    for (const QJsonValue &test : doc.object().value(QStringLiteral("tests")).toArray()) {
        const QString name = test.toObject().value(QStringLiteral("name")).toString();
        names << name;
        bool function = false;
        double timeout = 0;
        for (const QJsonValue &property : test.toObject().value(QStringLiteral("properties")).toArray()) {
            const QString key = property.toObject().value(QStringLiteral("name")).toString();
            const QJsonValue value = property.toObject().value(QStringLiteral("value"));
            if (key == QLatin1String("ENVIRONMENT"))
                for (const QJsonValue &variable : value.toArray())
                    function = function || variable.toString() == functionBound;
            else if (key == QLatin1String("TIMEOUT"))
                timeout = value.toDouble();
        }
        if (!function || timeout != bound)
            without << QStringLiteral("%1 (function bound %2, TIMEOUT %3)")
                           .arg(name, function ? QStringLiteral("set") : QStringLiteral("missing"))
                           .arg(timeout);
    }
    QVERIFY2(names.contains(QStringLiteral("tst_core_test_bounds")), qPrintable(names.join(QLatin1Char(' '))));
    QVERIFY2(without.isEmpty(), qPrintable(without.join(QStringLiteral("; "))));
}

QTEST_APPLESS_MAIN(TstTestBounds)
#include "tst_test_bounds.moc"

// main() of every test executable: runs the test classes of the program ctest
// starts (those registered from the source files named in TORVO_TEST_FILES,
// comma separated, all of them when it is unset; of those only the classes
// named in TORVO_TEST_CLASSES when it is set, so that one source's classes
// may be run as several programs), one after another, under one application
// object of the richest kind they asked for.
//
// With TORVO_TEST_WORKDIR set (ctest sets it per program), the program starts
// in that directory, emptied first, so files a test leaves (app.log,
// connect.conf, settings under XDG_CONFIG_HOME) never reach another program
// or the next run. Its temporary files (TMPDIR: QTemporaryDir,
// QTemporaryFile, the servers the restart tests start) go under the run's
// own folder too, never into the system's: TORVO_TEST_TMPDIR/<program> when
// scripts/test.sh names its run's folder there (it stops any server left in
// it and removes it at the end), else tmp/ in that directory.

#include "testmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <vector>

namespace TestRunner {
namespace {

struct Entry
{
    QByteArray fileName;
    QByteArray className;
    const char *sourceFile;
    AppKind kind;
    QObject *(*make)();
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> all;
    return all;
}

} // namespace

int add(const char *sourceFile, const char *className, AppKind kind, QObject *(*make)())
{
    QByteArray fileName(sourceFile);
    fileName = fileName.mid(fileName.lastIndexOf('/') + 1);
    entries().push_back({fileName, className, sourceFile, kind, make});
    return int(entries().size());
}

} // namespace TestRunner

int main(int argc, char **argv)
{
    using namespace TestRunner;
    const QList<QByteArray> files = qgetenv("TORVO_TEST_FILES").split(',');
    const bool all = qEnvironmentVariableIsEmpty("TORVO_TEST_FILES");
    const QList<QByteArray> classes = qgetenv("TORVO_TEST_CLASSES").split(',');
    const bool allClasses = qEnvironmentVariableIsEmpty("TORVO_TEST_CLASSES");
    std::vector<const Entry *> chosen;
    AppKind kind = AppKind::None;
    for (const Entry &e : entries()) {
        if ((all || files.contains(e.fileName)) && (allClasses || classes.contains(e.className))) {
            chosen.push_back(&e);
            if (int(e.kind) > int(kind))
                kind = e.kind;
        }
    }
    if (chosen.empty()) {
        std::fprintf(stderr, "no test class %s registered from %s\n", qgetenv("TORVO_TEST_CLASSES").constData(),
                     qgetenv("TORVO_TEST_FILES").constData());
        return 1;
    }

    const QString workDir = qEnvironmentVariable("TORVO_TEST_WORKDIR");
    if (!workDir.isEmpty()) {
        QDir(workDir).removeRecursively();
        if (!QDir().mkpath(workDir) || !QDir::setCurrent(workDir)) {
            std::fprintf(stderr, "cannot work in %s\n", qPrintable(workDir));
            return 1;
        }
        const QString runTmp = qEnvironmentVariable("TORVO_TEST_TMPDIR");
        const QString tmp = runTmp.isEmpty() ? workDir + QStringLiteral("/tmp")
                                             : runTmp + QLatin1Char('/') + qEnvironmentVariable("TORVO_TEST_GROUP");
        if (!QDir().mkpath(tmp)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(tmp));
            return 1;
        }
        qputenv("TMPDIR", QFile::encodeName(QDir(tmp).absolutePath()));
    }

    std::unique_ptr<QCoreApplication> app;
    switch (kind) {
    case AppKind::Widgets:
        app = std::make_unique<QApplication>(argc, argv);
        break;
    case AppKind::Gui:
        app = std::make_unique<QGuiApplication>(argc, argv);
        break;
    case AppKind::Core:
        app = std::make_unique<QCoreApplication>(argc, argv);
        break;
    case AppKind::None:
        break;
    }
    if (app && kind != AppKind::Core)
        app->setAttribute(Qt::AA_Use96Dpi, true);

    int failed = 0;
    for (const Entry *e : chosen) {
#ifdef QT_TESTCASE_BUILDDIR
        QTest::setMainSourcePath(e->sourceFile, QT_TESTCASE_BUILDDIR);
#else
        QTest::setMainSourcePath(e->sourceFile);
#endif
        std::unique_ptr<QObject> test(e->make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed > 127 ? 127 : failed;
}

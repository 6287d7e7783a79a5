#pragma once
// Included ahead of every test source (tests/CMakeLists.txt). The test
// programs of one tests/ folder are linked into one executable, so the QtTest
// main macros register their test class with the folder's runner instead of
// defining main(); the runner (testrunner.cpp) runs the classes of the program
// ctest names (TORVO_TEST_GROUP, whose sources are TORVO_TEST_FILES, and of
// those the classes TORVO_TEST_CLASSES names when set), each with the
// application object the macro asked for.

#include <QtTest>

#include <QObject>

namespace TestRunner {

// The application object a test class needs, from none to QApplication.
enum class AppKind { None, Core, Gui, Widgets };

// Registers a test class (named className) of a source file; returns a dummy
// value so it can initialise a namespace-scope constant.
int add(const char *sourceFile, const char *className, AppKind kind, QObject *(*make)());

} // namespace TestRunner

// A name of its own for each use, since several test sources may be compiled
// as one (see tests/CMakeLists.txt).
#define TORVO_TEST_JOIN2(a, b) a##b
#define TORVO_TEST_JOIN(a, b) TORVO_TEST_JOIN2(a, b)
#define TORVO_TEST_UNIQUE(base) TORVO_TEST_JOIN(base, __COUNTER__)

#define TORVO_TEST_REGISTER(TestObject, kind)                                                      \
    namespace {                                                                                    \
    [[maybe_unused]] const int TORVO_TEST_UNIQUE(torvoTestRegistered) =                            \
        TestRunner::add(__FILE__, #TestObject, kind, []() -> QObject * { return new TestObject; }); \
    }

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN
#ifdef QT_WIDGETS_LIB
#define QTEST_MAIN(TestObject) TORVO_TEST_REGISTER(TestObject, TestRunner::AppKind::Widgets)
#else
#define QTEST_MAIN(TestObject) TORVO_TEST_REGISTER(TestObject, TestRunner::AppKind::Gui)
#endif
#define QTEST_GUILESS_MAIN(TestObject) TORVO_TEST_REGISTER(TestObject, TestRunner::AppKind::Core)
#define QTEST_APPLESS_MAIN(TestObject) TORVO_TEST_REGISTER(TestObject, TestRunner::AppKind::None)

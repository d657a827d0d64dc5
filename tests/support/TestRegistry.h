#pragma once

#include <QtTest/qtest.h>

namespace fire::test {

// The test classes of one area's executable, by name. The executable runs the class named by
// its first argument with the remaining arguments; without a name it runs every class in turn,
// each in a process of its own, as CTest does.
class TestRegistry {
public:
    using Run = int (*)(int argc, char** argv);

    struct Entry {
        Entry(const char* name, Run run);
    };

    static int main(int argc, char** argv);

    // What a test class ends with: its own result, or a failure when the program read a
    // record no RecordKind declares (every kind is held to the cost of its own rows).
    static int checked(int result);
    // For the tests of the record reader itself, whose records are their own.
    static void allowUndeclaredRecords();
};

} // namespace fire::test

// Registers a test class the way QTEST_MAIN would make it the program.
#define FIRE_TEST_WRAPPER(TestObject, ...)                                                         \
    static int fireRunTest##TestObject(int argc, char** argv)                                      \
    {                                                                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return ::fire::test::TestRegistry::checked(QTest::qExec(&tc, argc, argv));                 \
    }                                                                                              \
    static const ::fire::test::TestRegistry::Entry fireTestEntry##TestObject(                      \
        #TestObject, fireRunTest##TestObject);

// A widget test under QApplication.
#define FIRE_TEST_MAIN(TestObject) FIRE_TEST_WRAPPER(TestObject, QTEST_MAIN_SETUP())
// A test without a GUI, under QCoreApplication.
#define FIRE_TEST_GUILESS_MAIN(TestObject)                                                         \
    FIRE_TEST_WRAPPER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
// A test that needs no application object.
#define FIRE_TEST_APPLESS_MAIN(TestObject) FIRE_TEST_WRAPPER(TestObject)
// A test under an application class of the program's own.
#define FIRE_TEST_APP_MAIN(Application, TestObject)                                                \
    FIRE_TEST_WRAPPER(TestObject, QTEST_QAPP_SETUP(Application))
// A test whose process does more than run the class (a child mode, say): run is its main.
#define FIRE_TEST_CUSTOM_MAIN(run, TestObject)                                                     \
    static const ::fire::test::TestRegistry::Entry fireTestEntry##TestObject(#TestObject, run);

#pragma once

#include "widgets/application.h"

#include <QTest>

// Like QTEST_MAIN, but with the system's own application object, so that failures escaping
// event handlers are reported exactly as in the running program.
#define AOS_TEST_MAIN(TestObject)                                                                                      \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        aos::Application app(argc, argv);                                                                              \
        TestObject testObject;                                                                                         \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        const int failed = QTest::qExec(&testObject, argc, argv);                                                      \
        /* Handlers report their own failures: one reaching the event delivery is a fault. */                          \
        return failed ? failed : aos::Application::escapedFailures() > 0 ? 1 : 0;                                      \
    }

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test program runs with a QApplication (offscreen), so widget tests and format tests
// share one main.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Offscreen unless told otherwise: tests never need a display, and test discovery runs
    // without the environment ctest gives the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The texts as they stand, whatever the developer's language: the C locale, in this process
    // and in the programs it starts (the tests of translations choose their locale themselves).
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    // A cache folder of the process's own: the window keeps its item texts there, and tests
    // run side by side.
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

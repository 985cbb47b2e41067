#include <QApplication>

#include <gtest/gtest.h>

// Every test program runs with a QApplication (offscreen), so widget tests and format tests
// share one main.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

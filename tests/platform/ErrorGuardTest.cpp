/*
 * Exercises RunGuarded, which runs a handler and turns what it throws into a message on the UI
 * services, so that the caller goes on. The tests hand it a RecordingUiServices and then compare
 * the recorded messages and the count of process ends. Ordinary failures leave that count at 0,
 * while a FatalError or ShowAndEndProcess brings it to 1.
 */
#include "platform/ErrorGuard.h"
#include "platform/Errors.h"
#include "support/RecordingUiServices.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

TEST(ErrorGuardTest, ShowsTheTextOfAFailureAndGoesOn) {
    RecordingUiServices ui;
    bool after = false;
    RunGuarded(ui, [&] {
        throw ConversionError(QStringLiteral("'12a' is not a valid integer value"));
        after = true;
    });
    RunGuarded(ui, [] { throw std::runtime_error("plain"); });
    // An int carries no text, so the fixed "Unknown error" is shown for it.
    RunGuarded(ui, [] { throw 42; });
    EXPECT_FALSE(after);
    EXPECT_EQ(ui.messages,
              QStringList({QStringLiteral("'12a' is not a valid integer value"), QStringLiteral("plain"),
                           QStringLiteral("Unknown error")}));
    EXPECT_EQ(ui.processEnds, 0);
}

TEST(ErrorGuardTest, AFatalErrorIsShownThenTheWriteBackRunsThenTheProcessEnds) {
    RecordingUiServices ui;
    QStringList order;
    SetBeforeFatalEnd([&] { order.append(QStringLiteral("write-back")); });
    RunGuarded(ui, [] { throw FatalError(QStringLiteral("Nie mogę wypakowac pliku")); });
    // The hook holds a reference to the local order, so it is cleared before that list goes away.
    SetBeforeFatalEnd({});
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Nie mogę wypakowac pliku")});
    EXPECT_EQ(order, QStringList{QStringLiteral("write-back")});
    EXPECT_EQ(ui.processEnds, 1);
}

TEST(ErrorGuardTest, AnEndOfTheProcessCutsTheHandlerShort) {
    RecordingUiServices ui;
    bool after = false;
    RunGuarded(ui, [&] {
        ShowAndEndProcess(ui, QStringLiteral("Brakuje pliku Fallout2.exe"));
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_EQ(ui.processEnds, 1);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Brakuje pliku Fallout2.exe")});
}

} // namespace

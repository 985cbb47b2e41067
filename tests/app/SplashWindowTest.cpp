// The splash window, shown at start-up and while a listing is read, names the program in its
// picture; the picture's words are read back from it as a screen reader reads them.
#include "session/TForm_Splash.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(SplashWindowTest, ThePictureNamesTheProgramAndItsVersionInTheirOwnCharacters) {
    TForm_Splash splash;
    const QLabel* picture = splash.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(picture->accessibleName(), QStringLiteral("Quillon"));
    // A middle dot, once: not its UTF-8 bytes read as Latin-1 ("Â·").
    EXPECT_EQ(picture->accessibleDescription(),
              QStringLiteral(u"Fallout 2 item editor \u00B7 ") + QStringLiteral(QUILLON_VERSION_TEXT));
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Quillon ") + QStringLiteral(QUILLON_VERSION_TEXT));
}

} // namespace

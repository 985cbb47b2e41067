/*
 * Runs the main window through whole sessions on a temporary program and game folder: start,
 * resize, close, start again, a refused second instance, and a cancelled first run. A test
 * prepares the files on disk, calls Start or builds the context and the form itself, and then
 * looks at the window, the recorded messages and the files left behind. The configuration file is
 * the link between sessions, so whatever a test wants the next start to see must be written after
 * the previous window has closed. The cache files serve as a trace of the shutdown: a normal exit
 * removes them, a refused or cancelled start leaves them.
 */
#include "editor/TForm_Main.h"
#include "session/AppContext.h"
#include "session/TForm_Splash.h"
#include "platform/IniProfile.h"
#include "support/ProgramFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Unlike a fixture with a SetUp, this one starts nothing by itself, because some tests need a
// missing or altered configuration before the window is built.
class MainWindowTest : public ::testing::Test {
protected:
    // Each call replaces the context, so a form from an earlier call must be reset first or it
    // would outlive the context it was built on. The caller owns the returned form; as a local of
    // the test it is destroyed before the context, which belongs to the fixture.
    std::unique_ptr<TForm_Main> Start() {
        m_context = std::make_unique<AppContext>(f.ProgramFolder(), f.GuardName(), f.ui);
        return std::make_unique<TForm_Main>(*m_context);
    }
    QString CachePath(const char* name) const {
        return f.GameFolder() + QStringLiteral("/data/text/english/game/") + QLatin1String(name);
    }
    // Puts down small but valid files, so that a test can tell afterwards whether the shutdown
    // code ran.
    void WriteCaches() {
        for (const char* name : {"proto.ini", "perk.ini", "pro_misc.ini"})
            WriteWholeFile(CachePath(name), "[Descriptions]\r\n");
    }
    // True only if all three files are still there, so even a partly executed clean-up is noticed.
    bool AllCachesLeft() const {
        for (const char* name : {"proto.ini", "perk.ini", "pro_misc.ini"})
            if (!QFile::exists(CachePath(name)))
                return false;
        return true;
    }

    ProgramFixture f;
    std::unique_ptr<AppContext> m_context;
};

// Each menu, its caption, and its entries in order: objectName and caption ("-" a separator).
struct MenuRow {
    // An entry that opens a submenu is listed under the submenu's own objectName. New1, for
    // example, is an entry of File1 and has a row of its own for its contents.
    const char* menu;
    const char* title;
    std::vector<std::pair<const char*, const char*>> entries;
};

TEST_F(MainWindowTest, HasTheWholeMenuWithItsNamesAndCaptions) {
    f.WriteValidConfig();
    auto form = Start();
    const std::vector<MenuRow> menus = {
        // "New prototype" is there while the kind list above the catalogue shows another kind.
        {"File1",
         "File",
         {{"New1", "New"},
          {"New_Kind", "New prototype"},
          {"Duplicate1", "Duplicate"},
          {"Save1", "Save"},
          {"PackMod1", "Pack mod into .dat..."},
          {"-", "-"},
          {"OpenGameFolder1", "Open game folder..."},
          {"RecentGames1", "Recent game folders"},
          {"-", "-"},
          {"Exit1", "Exit"}}},
        {"New1",
         "New",
         {{"New_Weapon", "Weapon"},
          {"New_Ammo", "Ammo"},
          {"New_Drug", "Drug"},
          {"New_Armor", "Armor"},
          {"Container3", "Container"},
          {"Key2", "Key"},
          {"Misc3", "Misc"}}},
        {"Ustawienia1",
         "Filtr-Refresh",
         {{"Weapon1", "Weapon"},
          {"Ammo1", "Ammo"},
          {"Drugs1", "Drug"},
          {"Armor1", "Armor"},
          {"Container1", "Container"},
          {"Keys1", "Key"},
          {"Misc1", "Misc"},
          {"-", "-"},
          {"All1", "All"}}},
        {"Edit1", "Edit", {{"Undo1", "Undo"}, {"Redo1", "Redo"}, {"-", "-"}, {"Find1", "Find"}}},
        {"View1", "View", {{"PictureGrid1", "Picture grid"}}},
        {"Ustawienia2",
         "Options",
         {{"Setup1", "Change attributes ..."},
          {"CodePage1", "Code page of the texts"},
          {"WriteInto1", "Write into"},
          {"TidyCopies1", "Tidy unchanged copies..."},
          {"Conflicts1", "Conflicts..."},
          {"-", "-"},
          {"Editprotomsg1", "Edit proto.msg"},
          {"ItemTable1", "Item table..."}}},
        {"Setup1", "Change attributes ...", {{"readonly1", "read-only"}, {"archive1", "archive"}}},
        {"CodePage1",
         "Code page of the texts",
         {{"CodePage1250", "1250 (central European)"},
          {"CodePage1251", "1251 (Cyrillic)"},
          {"CodePage1252", "1252 (western European)"}}},
        {"Item1",
         "Item",
         {{"ChangesFromOriginal1", "Changes from the original..."}, {"RevertToOriginal1", "Revert to the original..."}}},
        {"Help1", "Help", {{"Readme1", "Readme"}, {"-", "-"}, {"About1", "About..."}}},
    };
    for (const MenuRow& row : menus) {
        SCOPED_TRACE(row.menu);
        auto* menu = form->findChild<QMenu*>(QLatin1String(row.menu));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QLatin1String(row.title));
        const QList<QAction*> actions = menu->actions();
        // The sizes must agree before the loop indexes the actions by the expected entries. Hidden
        // actions are part of the list as well, so "New prototype" is counted whether or not it is
        // shown.
        ASSERT_EQ(actions.size(), qsizetype(row.entries.size()));
        for (size_t i = 0; i < row.entries.size(); ++i) {
            const auto& [name, caption] = row.entries[i];
            QAction* action = actions[qsizetype(i)];
            // A separator has neither a name nor a caption worth comparing, so the rest of the
            // loop is skipped for it.
            if (QLatin1String(name) == QLatin1String("-")) {
                EXPECT_TRUE(action->isSeparator()) << i;
                continue;
            }
            // The action that opens a submenu belongs to the QMenu, and it is the menu that
            // carries the name. The caption still comes from the action, whose text is the title
            // of the menu.
            const QString actualName = action->menu() ? action->menu()->objectName() : action->objectName();
            EXPECT_EQ(actualName, QLatin1String(name));
            EXPECT_EQ(action->text(), QLatin1String(caption));
        }
    }
    // The tables above find menus by name wherever they are; only this list proves which ones
    // stand in the menu bar and in what order.
    QStringList top;
    for (QAction* action : form->menuBar()->actions())
        top << action->text();
    EXPECT_EQ(top, QStringList({"File", "Edit", "Filtr-Refresh", "View", "Options", "Item", "Help"}));
    EXPECT_EQ(form->findChild<QMenu*>(QStringLiteral("Ustawienia1"))->defaultAction()->objectName(),
              QStringLiteral("All1"));
}

TEST_F(MainWindowTest, StartsWithA780By538ClientAreaThatIsItsSmallest) {
    f.WriteValidConfig();
    auto form = Start();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quillon ") + QStringLiteral(QUILLON_VERSION_TEXT));
    EXPECT_EQ(form->objectName(), QStringLiteral("Form_Main"));
    ASSERT_NE(form->centralWidget(), nullptr);
    EXPECT_EQ(form->centralWidget()->size(), QSize(780, 538));
    // The minimum applies to the whole window with its menu bar, so being equal to the starting
    // size means the client area cannot shrink below 780 by 538.
    EXPECT_EQ(form->minimumSize(), form->size());
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(f.ui.messages.isEmpty());
}

// Enlarged, the catalogue and its picture grid take the room and the item form keeps its
// layout beside it; maximized likewise; the size comes back at the next start.
TEST_F(MainWindowTest, AnEnlargedWindowGrowsItsCatalogueAndComesBackSoAtTheNextStart) {
    f.WriteValidConfig();
    auto form = Start();
    // A missing widget is reported and gives an empty rectangle, so the test goes on to its other
    // comparisons instead of using a null pointer.
    const auto place = [&form](const char* name) {
        QWidget* widget = form->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget ? widget->geometry() : QRect();
    };
    // Taken before the resize, as the later checks are differences from these rectangles.
    const QRect list = place("ListViewFiles"), weight = place("EditWeight"), pages = place("PageControl1");
    form->resize(form->width() + 400, form->height() + 300);
    // Lets pending layout and resize events arrive before the geometry is read.
    QCoreApplication::processEvents();
    // The catalogue takes the whole growth: a list of 241 by 514 becomes 641 by 814. The controls
    // to its right move by the same 400 pixels and keep their size, which is why they are compared
    // with a translated rectangle.
    EXPECT_EQ(place("ListViewFiles").size(), list.size() + QSize(400, 300));
    EXPECT_EQ(place("GridViewFiles").size(), place("ListViewFiles").size()); // the grid over the list
    EXPECT_EQ(place("EditWeight"), weight.translated(400, 0));
    EXPECT_EQ(place("PageControl1"), pages.translated(400, 0));
    EXPECT_EQ(place("PanelKind").height(), 538 + 300);

    form->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->isMaximized());
    // The maximized size depends on the screen, so the shift is derived from the client width: a
    // client area 800 wide moves the box by 800 - 780 = 20 pixels.
    EXPECT_EQ(place("EditWeight").topLeft() - weight.topLeft(), QPoint(form->centralWidget()->width() - 780, 0));
    form->showNormal();
    QCoreApplication::processEvents();

    // Kept at the close, where the screen (800 x 600 here) still has room for it.
    form->setGeometry(QRect(QPoint(4, 3), form->minimumSize() + QSize(10, 5)));
    // Read back from the window rather than taken from the request, so the next start is compared
    // with what was really in force. The client area is then 780 + 10 by 538 + 5.
    const QRect kept = form->geometry();
    form->close();
    form.reset();
    // Closing is what stores the place. The form is destroyed before the next Start because that
    // call replaces its context.
    EXPECT_TRUE(ReadWholeFile(f.ConfigPath()).contains("Window="));
    form = Start();
    EXPECT_EQ(form->geometry(), kept);
    EXPECT_EQ(form->centralWidget()->size(), QSize(790, 543));

    // A place no screen has any more: the window's own size, on the screen.
    form->close();
    form.reset();
    // Written after the close, since closing stores this same entry and would overwrite it. The
    // left edge at 5000 lies outside the screen.
    IniProfile::WriteString(f.ConfigPath(), "View", "Window", "5000,20,1200,900,0");
    form = Start();
    // The stored 1200 by 900 is dropped together with the position, not just moved onto the
    // screen.
    EXPECT_EQ(form->size(), form->minimumSize());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().intersects(form->geometry()));
    form->close();
    form.reset();
    // The same entry with a place on the screen and 1 as its last field, which makes the window
    // open maximized.
    IniProfile::WriteString(f.ConfigPath(), "View", "Window", "4,3,790,600,1");
    form = Start();
    EXPECT_TRUE(form->isMaximized());
}

TEST_F(MainWindowTest, ASecondInstanceIsRefusedAndTouchesNothing) {
    f.WriteValidConfig();
    WriteCaches();
    auto first = Start();
    ASSERT_TRUE(f.ui.messages.isEmpty());
    // Taken after the first window has started, so that anything its start wrote is not blamed on
    // the second one.
    const QByteArray config = ReadWholeFile(f.ConfigPath());

    // A separate recorder keeps the messages of the two instances apart. Both contexts use the
    // same program folder and guard name, and the first form stays alive throughout, which is what
    // makes the second start a refused one.
    RecordingUiServices secondUi;
    AppContext secondContext(f.ProgramFolder(), f.GuardName(), secondUi);
    {
        TForm_Main second(secondContext);
        EXPECT_EQ(secondUi.messages,
                  QStringList{QStringLiteral("Can not execute, because another session of program is running!")});
        EXPECT_TRUE(secondContext.TerminateRequested());
        EXPECT_FALSE(second.isVisible());
        second.close(); // the close handler must not run for the refused instance
    }
    // Checked after the inner block, so the destructor of the refused form is covered as well as
    // its close handler.
    EXPECT_TRUE(AllCachesLeft());
    EXPECT_EQ(ReadWholeFile(f.ConfigPath()), config);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(MainWindowTest, ExitAndTheCloseBoxGiveTheSameShutdown) {
    for (const bool byMenu : {true, false}) {
        SCOPED_TRACE(byMenu ? "File > Exit" : "close box");
        // Each round needs fresh folders, because the first shutdown has already deleted the
        // caches and rewritten the configuration.
        ProgramFixture local;
        local.WriteValidConfig();
        WriteWholeFile(local.GameFolder() + QStringLiteral("/data/text/english/game/proto.ini"), "[Descriptions]\r\n");
        WriteWholeFile(local.GameFolder() + QStringLiteral("/data/text/english/game/perk.ini"), "[Descriptions]\r\n");
        // A user's own editor.txt in the current folder is not ours to delete.
        const QString before = QDir::currentPath();
        // The current folder belongs to the whole process, so the old one is remembered and set
        // back once the window has closed.
        QDir::setCurrent(local.Root());
        WriteWholeFile(local.Root() + QStringLiteral("/editor.txt"), "mine");

        AppContext context(local.ProgramFolder(), local.GuardName(), local.ui);
        TForm_Main form(context);
        ASSERT_TRUE(form.isVisible());
        if (byMenu)
            form.findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
        else
            form.close();
        QDir::setCurrent(before);

        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(context.TerminateRequested(), byMenu); // the close box ends the loop by closing the last window
        EXPECT_FALSE(QFile::exists(local.GameFolder() + QStringLiteral("/data/text/english/game/proto.ini")));
        EXPECT_FALSE(QFile::exists(local.GameFolder() + QStringLiteral("/data/text/english/game/perk.ini")));
        EXPECT_EQ(ReadWholeFile(local.Root() + QStringLiteral("/editor.txt")), "mine");
        // The folder and the policy untouched, the ammunition table trimmed to its standard rows.
        const QByteArray config = ReadWholeFile(local.ConfigPath());
        // Comparing the beginning of the file fixes the order of the keys as well as their values.
        EXPECT_TRUE(config.startsWith("[Main]\r\nFallout2_Directory=" + local.GameFolder().toUtf8() +
                                      "\r\nReadOnlyAttr=1\r\nile_ammo=25\r\n"));
        // The count and the sections must agree: with ile_ammo=25 the last section is [Ammo25],
        // the "None" row with the id -1, and there is no [Ammo26].
        EXPECT_TRUE(config.contains("[Ammo25]\r\nammo_id=-1\r\nnazwa=None\r\n"));
        EXPECT_FALSE(config.contains("[Ammo26]"));
        EXPECT_FALSE(QFile::exists(local.GameFolder() + QStringLiteral("/data/text/english/game/pro_item.ini")));
        EXPECT_TRUE(local.ui.messages.isEmpty());
    }
}

TEST_F(MainWindowTest, ACancelledFirstRunEndsTheProcessAndWritesNothing) {
    // No configuration and the folder dialog cancelled.
    WriteCaches();
    auto form = Start();
    // An ASSERT, because first() may not be called on an empty list.
    ASSERT_FALSE(f.ui.messages.isEmpty());
    EXPECT_EQ(f.ui.messages.first(), QStringLiteral("Action canceled"));
    // The end of the process is only counted by the recording services, so the test itself goes on
    // and can look at the files.
    EXPECT_EQ(f.ui.processEnds, 1);
    EXPECT_EQ(SplashReference, nullptr);
    EXPECT_FALSE(QFile::exists(f.ConfigPath()));
    EXPECT_TRUE(AllCachesLeft());
}

TEST_F(MainWindowTest, TheSplashShowsTheLoadingStatusAndIsClosedAfterLoading) {
    f.WriteValidConfig();
    TForm_Splash splash;
    // The pointer is global and the splash lives on the stack of this test. Start-up has to clear
    // it, or later tests would find a pointer to a destroyed window.
    SplashReference = &splash;
    splash.show();
    auto form = Start();
    EXPECT_EQ(SplashReference, nullptr);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.windowTitle(), form->windowTitle());
    // The last status start-up set: nothing is unpacked, the files are read where they lie.
    EXPECT_EQ(splash.Label1()->text(), QStringLiteral("Checking files..."));
    EXPECT_EQ(splash.objectName(), QStringLiteral("Form_Splash"));
    EXPECT_NE(splash.findChild<QLabel*>(QStringLiteral("Image1")), nullptr);
    EXPECT_NE(splash.findChild<QProgressBar*>(QStringLiteral("ProgressBar_splash")), nullptr);
}

} // namespace

#include "ItemWindowFixture.h"

#include "cli/GameFolderSnapshot.h"

#include "editor/WriteInto.h"
#include "formats/ProtoField.h"
#include "game/MainSettings.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "session/ProgramState.h"
#include "support/DatBuilder.h"
#include "support/TempFolder.h"

#include <QMenu>
#include <QStatusBar>

namespace {

using namespace ProtoLayout;

// Options > "Write into" on a sample game that keeps its items in the archives, with a folder mod
// MyMod and an archive mod listed in mods\mods_order.txt (the folder mod listed last: above the
// archive, below data\).
class WriteIntoTest : public ItemWindowTest {
protected:
    WriteIntoTest() {
        QDir(f.GameFolder() + QStringLiteral("/data")).removeRecursively(); // a fresh installation's
        QDir().mkpath(ModFolder());
        DatBuilder().Add("readme.txt", "a mod").WriteTo(f.GameFolder() + QStringLiteral("/mods/Packed.dat"));
        WriteWholeFile(f.GameFolder() + QStringLiteral("/mods/mods_order.txt"), "Packed.dat\r\nMyMod\r\n");
    }

    QString ModFolder() const { return f.GameFolder() + QStringLiteral("/mods/MyMod"); }
    QString DataFile(const QString& relative) const { return f.GameFolder() + QStringLiteral("/data/") + relative; }
    // Adds a section to the end of the configuration file and leaves the settings before it as
    // they are. It has an effect only when called before Start(), which reads the remembered
    // target.
    void Remember(const QByteArray& mod) const {
        WriteWholeFile(f.ConfigPath(), ReadWholeFile(f.ConfigPath()) + "[Write_Into]\r\n" + f.GameFolder().toUtf8() +
                                           "=" + mod + "\r\n");
    }
    QString Status(const char* label) { return Window().findChild<QLabel*>(QLatin1String(label))->text(); }
    // Opens the menu as the user does: its entries are listed then.
    QStringList MenuEntries() {
        emit Form().WriteInto1->aboutToShow();
        QStringList entries;
        // A checked entry gets " *" and a disabled one " (disabled)", in that order, so one string
        // compare covers text, order and state. Separators are left out.
        for (const QAction* action : Form().WriteInto1->actions())
            if (!action->isSeparator())
                entries << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString()) +
                               (action->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        return entries;
    }
    // The entries are listed when the menu is about to show, so it is opened before one is chosen
    // by its name. The events are processed afterwards so that work queued by the choice is done
    // before the test looks at the result.
    void ChooseInMenu(const char* name) {
        MenuEntries();
        Choose(name);
        QCoreApplication::processEvents();
    }
    // The text is set from code and not typed, so the item is marked as edited by hand before the
    // save. A refused save shows up in f.ui.messages, which the tests read afterwards.
    void SaveWeight(int weight) {
        Form().EditWeight->setText(QString::number(weight));
        Window().MarkItemEdited();
        Window().Guarded([this] { Window().BitBtnSaveClick(); }); // as the button runs it
    }
    // Reads the file on disk, not the window's field, so it tells what was really written.
    static qint32 Weight(const QString& path) { return FieldValue(ReadWholeFile(path), Common::Weight); }
};

TEST_F(WriteIntoTest, TheRememberedModGetsTheSaveAloneAndDataStaysUntouched) {
    Remember("mymod"); // as mods_order.txt's line is spelled, whatever the case
    Start();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Status("LabelWriteInto"), QStringLiteral("Writing into: mods\\MyMod"));
    // The mods as mods_order.txt lists them.
    EXPECT_EQ(MenuEntries(), (QStringList{QStringLiteral("data"),
                                          QStringLiteral("mods\\Packed.dat (an archive: read only) (disabled)"),
                                          QStringLiteral("mods\\MyMod *"), QStringLiteral("Another folder...")}));
    ASSERT_TRUE(Window().View().item.IsOnView());
    const QString file = QFileInfo(NativePath(Window().View().item.path)).fileName();
    // Nothing copied into the mod: a copy of the game's lists and texts would hide the other mods'.
    EXPECT_TRUE(SnapshotOf(ModFolder()).isEmpty());
    EXPECT_EQ(Status("LabelLayer"), QStringLiteral("Layer: master.dat"));

    SaveWeight(77);
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(SnapshotOf(ModFolder()).keys(), QStringList{QStringLiteral("/proto/items/") + file});
    EXPECT_EQ(Weight(ModFolder() + QStringLiteral("/proto/items/") + file), 77);
    EXPECT_EQ(Status("LabelLayer"), QStringLiteral("Layer: mods\\MyMod"));
    // Nothing of the session went into data\.
    EXPECT_FALSE(QFileInfo::exists(DataFile(QString())));
}

TEST_F(WriteIntoTest, AFolderElsewhereIsChosenSavedIntoRememberedAndLeftForDataAgain) {
    Start();
    EXPECT_EQ(Status("LabelWriteInto"), QStringLiteral("Writing into: data"));
    TempFolder repository;
    const QString modData = repository.File(QStringLiteral("data"));
    QDir().mkpath(modData);
    f.ui.folderAnswers = {repository.Path()}; // a checkout holding data
    ChooseInMenu("WriteIntoFolder");
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(RememberedWriteInto(f.ConfigPath(), f.GameFolder()), repository.Path());
    ASSERT_TRUE(Window().View().item.IsOnView());
    const QString file = QFileInfo(NativePath(Window().View().item.path)).fileName();

    SaveWeight(55);
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Weight(modData + QStringLiteral("/proto/items/") + file), 55);
    EXPECT_FALSE(QFileInfo::exists(DataFile(QString())));
    EXPECT_EQ(MenuEntries().filter(QStringLiteral(" *")),
              QStringList{QDir::toNativeSeparators(repository.Path()) + QStringLiteral(" *")});

    ChooseInMenu("WriteIntoData");
    EXPECT_EQ(Status("LabelWriteInto"), QStringLiteral("Writing into: data"));
    EXPECT_EQ(RememberedWriteInto(f.ConfigPath(), f.GameFolder()), QString());
    SaveWeight(56);
    EXPECT_EQ(Weight(DataFile(QStringLiteral("proto/items/") + file)), 56);
    EXPECT_EQ(Weight(modData + QStringLiteral("/proto/items/") + file), 55);
}

// data\ lies above the mods: a copy it holds is what the game loads, so the page says so as soon
// as it is shown, and a save into the mod is refused with nothing written. A copy of the user's
// own (it differs from the copy below) is named with its layer; an old unchanged one (an older
// tool's) is offered for removal, and once it is gone the save goes into the mod.
class HiddenSaveTest : public WriteIntoTest {
protected:
    // The item on view copied into data\ (with another weight for a copy of the user's own), the
    // mod chosen, the item shown and saved with the question answered "Yes".
    void SaveBelowACopyInData(bool ownCopy) {
        Start();
        ASSERT_TRUE(Window().View().item.IsOnView());
        file = QFileInfo(NativePath(Window().View().item.path)).fileName();
        copy = Window().View().item.item.bytes;
        if (ownCopy) { // another weight, and named as item 2 is
            SetFieldValue(copy, Common::Weight, 5);
            SetFieldValue(copy, Common::MessageNumber, 200);
        }
        QDir().mkpath(DataFile(QStringLiteral("proto/items")));
        WriteWholeFile(DataFile(QStringLiteral("proto/items/") + file), copy);
        ChooseInMenu("WriteIntoMod2");
        ASSERT_EQ(Status("LabelWriteInto"), QStringLiteral("Writing into: mods\\MyMod"));
        f.ui.messages.clear();
        SelectFile(file);
        EXPECT_EQ(Status("LabelLayer"),
                  QStringLiteral("Layer: data, above mods\\MyMod written into: the game would not see a save"));
        modCopy = ModFolder() + QStringLiteral("/proto/items/") + file;
        refusal = Msg::Text(Msg::HiddenWrite)
                      .arg(QStringLiteral("data"), QStringLiteral("proto\\items\\") + file, QStringLiteral("mods\\MyMod"));
        f.ui.confirmAnswers = {true};
        SaveWeight(99);
    }
    QString file, modCopy, refusal;
    QByteArray copy;
};

TEST_F(HiddenSaveTest, BelowACopyOfTheUsersOwnTheSaveIsRefusedNamingItAndNothingIsWritten) {
    SaveBelowACopyInData(true);
    // The catalogue names the row as the game loads it: from data\'s copy.
    EXPECT_TRUE(Rows().contains(file + QStringLiteral("|Wooden Crate"))) << Rows().join(' ').toStdString();
    EXPECT_EQ(f.ui.messages, QStringList{refusal});
    EXPECT_TRUE(f.ui.questions.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(modCopy));
    EXPECT_EQ(ReadWholeFile(DataFile(QStringLiteral("proto/items/") + file)), copy);
}

TEST_F(HiddenSaveTest, AnOldUnchangedCopyAboveIsOfferedForRemovalAndThenTheSaveGoesIntoTheMod) {
    SaveBelowACopyInData(false);
    ASSERT_EQ(f.ui.questions.size(), 1);
    EXPECT_EQ(f.ui.questions[0],
              refusal + QStringLiteral(".\n\nThat copy in data is the same as the one master.dat gives below it: it "
                                       "changes nothing in the game, it only hides this save. Remove proto\\items\\") +
                  file + QStringLiteral(" from data and save again?"));
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(DataFile(QStringLiteral("proto/items/") + file)));
    EXPECT_EQ(Weight(modCopy), 99);
}

TEST_F(WriteIntoTest, AModThatIsGoneSinceIsSaidOnceAndDataIsWrittenInto) {
    Remember("Vanished");
    Start();
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_EQ(f.ui.messages[0],
              Msg::Text(Msg::WriteIntoDataInstead).arg(Msg::Text(Msg::NoSuchMod).arg(QStringLiteral("Vanished"))));
    EXPECT_EQ(Status("LabelWriteInto"), QStringLiteral("Writing into: data"));
    EXPECT_FALSE(QFileInfo::exists(DataFile(QString()))); // nothing copied there either
}

} // namespace

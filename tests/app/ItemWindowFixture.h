#pragma once

#include "editor/TForm_Main.h"
#include "formats/FrmPicture.h"
#include "formats/ProtoLayout.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "session/AppContext.h"
#include "session/ProgramState.h"
#include "support/ProgramFixture.h"
#include "support/ProtoBuilder.h"
#include "support/SampleGame.h"
#include "ui_Form_Main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace,
// where QVariant lives. The type name tells apart values that look alike in a failure message: the
// number 1 prints as "int 1", the text as "QString 1".
inline void PrintTo(const QVariant& value, std::ostream* out) {
    *out << value.typeName() << ' ' << value.toString().toStdString();
}

// The real main window on a sample game of 14 items whose files are loose already (a second
// start), with prototypes and item-list lines of the test's own written before the start.
class ItemWindowTest : public ::testing::Test {
protected:
    // Each test starts from policy "1"; one that needs another policy calls PrepareGame again
    // before Start.
    ItemWindowTest() { PrepareGame("1"); }

    // A fresh sample game with the attribute policy `policy` in quillon.ini.
    void PrepareGame(const QByteArray& policy) {
        f.WriteValidConfig(policy);
        WriteSampleGame(f.GameFolder(), {.items = 14, .looseFiles = true});
    }

    QString ItemsFolder() const { return f.GameFolder() + QStringLiteral("/data/proto/items/"); }
    QString Proto(const QString& name) const { return ItemsFolder() + name; }
    QString ItemList() const { return ItemsFolder() + QStringLiteral("items.lst"); }
    // The session's item texts, kept in the user's cache folder.
    QString ItemTextCache() const { return SessionItemTexts(); }

    void WriteItemList(const QList<QByteArray>& lines) const {
        QByteArray text;
        // The last line gets its line end too, which AppendToItemList relies on: it adds its text
        // straight after the existing bytes. An empty list writes an empty file.
        for (const QByteArray& line : lines)
            text += line + "\r\n";
        WriteWholeFile(ItemList(), text);
    }
    void AppendToItemList(const QByteArray& line) const {
        WriteWholeFile(ItemList(), ReadWholeFile(ItemList()) + line + "\r\n");
    }
    // Writes prototype `name` and lists it at the end of items.lst.
    void AddItem(const QString& name, const QByteArray& bytes) const {
        WriteWholeFile(Proto(name), bytes);
        AppendToItemList(name.toLatin1());
    }

    TForm_Main& Start() {
        m_context = std::make_unique<AppContext>(f.ProgramFolder(), f.GuardName(), f.ui);
        // The window is built on a reference to the context, so the context must exist first.
        m_window = std::make_unique<TForm_Main>(*m_context);
        return *m_window;
    }
    TForm_Main& Window() { return *m_window; }
    Ui::TForm_Main& Form() { return m_window->Form(); }

    void Choose(const char* actionName) {
        // The checks turn a misspelt or disabled action into a failure instead of a command that
        // seems to do nothing. They leave only this function; the calling test runs on.
        QAction* action = m_window->findChild<QAction*>(QLatin1String(actionName));
        ASSERT_NE(action, nullptr) << actionName;
        ASSERT_TRUE(action->isEnabled()) << actionName;
        action->trigger();
    }

    // The catalogue's rows as "caption|item name".
    QStringList Rows() {
        QStringList rows;
        QTreeWidget* list = Form().ListViewFiles;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(1);
        return rows;
    }
    int RowOf(const QString& caption) {
        QTreeWidget* list = Form().ListViewFiles;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == caption)
                return i;
        return -1;
    }
    // Gives -1 unless exactly one row is selected and that row is also the current one, so a
    // selection that has drifted away from the current item does not count.
    int SelectedRow() {
        QTreeWidget* list = Form().ListViewFiles;
        const QList<QTreeWidgetItem*> selected = list->selectedItems();
        if (selected.size() != 1 || selected[0] != list->currentItem())
            return -1;
        return list->indexOfTopLevelItem(selected[0]);
    }
    // The user's choice of a row, which raises the selection event.
    void SelectRow(int row) {
        QTreeWidget* list = Form().ListViewFiles;
        ASSERT_LT(row, list->topLevelItemCount());
        // Choosing the row that is already current and selected changes nothing and raises no
        // event; SelectFile covers that case.
        list->setCurrentItem(list->topLevelItem(row));
    }
    void SelectFile(const QString& caption) {
        QTreeWidget* list = Form().ListViewFiles;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == caption) {
                if (list->currentItem() == list->topLevelItem(i))
                    list->setCurrentItem(nullptr); // so that choosing it again is a change
                list->setCurrentItem(list->topLevelItem(i));
                return;
            }
        FAIL() << "no row " << caption.toStdString();
    }

    // What a control shows: the text of an edit box, the row of a list, the state of a box.
    QVariant Shown(const char* controlName) {
        // An unknown name gives a null pointer, which fails every cast below just as a control of
        // another kind does, so both end in the recorded failure. A combo box with no row chosen
        // shows -1.
        QWidget* control = m_window->findChild<QWidget*>(QLatin1String(controlName));
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            return edit->text();
        if (auto* list = qobject_cast<QComboBox*>(control))
            return list->currentIndex();
        if (auto* box = qobject_cast<QCheckBox*>(control))
            return box->isChecked();
        if (auto* text = qobject_cast<QTextEdit*>(control))
            return text->toPlainText();
        ADD_FAILURE() << "no control " << controlName;
        return {};
    }
    QList<bool> VisibleTabs() {
        QList<bool> tabs;
        for (int page = 0; page < Form().PageControl1->count(); ++page)
            tabs << Form().PageControl1->isTabVisible(page);
        return tabs;
    }

    // QImage comparison also looks at the format, so this and NotFoundPreview both convert to
    // RGB32 before a test compares them.
    static QImage Picture(const QLabel* image) { return image->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }
    static QImage NotFoundPreview(PicturePreview which) {
        QImage preview = NewPreviewImage(PreviewSize(which));
        DrawNotFoundPreview(preview);
        return preview.convertToFormat(QImage::Format_RGB32);
    }

    static bool Writable(const QString& path) { return QFileInfo(path).permissions() & QFileDevice::WriteOwner; }

    // Members are destroyed in reverse order: the window goes first, then the context it refers
    // to, then the folders and UI services the context was built on.
    ProgramFixture f;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<TForm_Main> m_window;
};

inline const QString RealGame = QStringLiteral(QUILLON_REALDATA_DIR);

// The real game folder copied whole into `folder` (emptied first), its mods\ too (a link out of
// the game folder would not be read), every file writable as a user's game is.
inline void CopyRealGame(const QString& folder) {
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(folder));
    QDirIterator files(RealGame, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copy = folder + QLatin1Char('/') + QDir(RealGame).relativeFilePath(file);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
        ASSERT_TRUE(QFile::copy(file, copy)) << copy.toStdString();
        QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
    }
}

// A prototype of the real game (of the kind whose folder is `kindFolder`), taken from its
// master.dat with the program's own extraction.
inline QByteArray RealPrototype(const QString& fileName, const QString& kindFolder = QStringLiteral("items")) {
    const QString archive = RealGame + QStringLiteral("/master.dat");
    const QString inner = QStringLiteral("proto\\") + kindFolder + QLatin1Char('\\') + fileName;
    // The search leaves the sizes, offset and type of its hit in FoundEntry, which the extraction
    // below reads, so no other search may come between them.
    if (!FindDatEntry(archive, inner)) {
        ADD_FAILURE() << "not in master.dat: " << fileName.toStdString();
        return {};
    }
    TempFolder out;
    RecordingUiServices ui;
    ExtractDatEntry(archive, inner, QString::number(FoundEntry.UnpackedSize), QString::number(FoundEntry.PackedSize),
                    QString::number(FoundEntry.Offset), FoundEntry.EntryType, out.Path() + QLatin1Char('/'), ui);
    return ReadWholeFile(out.File(fileName));
}

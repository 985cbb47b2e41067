#include "editor/TForm_Main.h"
#include "editor/WindowGrowth.h"
#include "windows/ListPopupStyle.h"

#include "game/LayeredFiles.h"

#include "editor/AttributeCommands.h"
#include "editor/DuplicateItem.h"
#include "editor/GameSwitch.h"
#include "editor/CatalogueGrids.h"
#include "editor/CatalogueMarks.h"
#include "editor/EditTracking.h"
#include "editor/HiddenCopyOffer.h"
#include "editor/ItemCatalogue.h"
#include "editor/ItemFieldPages.h"
#include "editor/ItemForm.h"
#include "editor/ItemLoader.h"
#include "editor/ItemSaver.h"
#include "editor/KindCatalogue.h"
#include "editor/LoadStartupData.h"
#include "editor/NewItem.h"
#include "editor/OriginalCommands.h"
#include "editor/PicturePreviews.h"
#include "editor/TidyCommand.h"
#include "editor/ConflictsView.h"
#include "editor/PackMod.h"
#include "editor/WindowLists.h"
#include "editor/WriteInto.h"
#include "formats/ProtoLayout.h"
#include "game/AmmoTable.h"
#include "game/GameLists.h"
#include "game/LayeredFiles.h"
#include "game/MessageCache.h"
#include "game/LayerWrite.h"
#include "game/unpack.h"
#include "items/ItemFields.h"
#include "items/ItemPrototypeSave.h"
#include "items/WeaponFlags.h"
#include "platform/ErrorGuard.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "platform/SingleInstanceGuard.h"
#include "session/AppContext.h"
#include "session/ProgramState.h"
#include "session/Shutdown.h"
#include "session/TForm_Splash.h"
#include "session/Version.h"
#include "ui_Form_Main.h"
#include "windows/HistoryRules.h"
#include "windows/SheetHistory.h"
#include "windows/TForm_ItemTable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QTreeWidget>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int ClientWidth = 780;
constexpr int ClientHeight = 538;
} // namespace

TForm_Main::TForm_Main(AppContext& context, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_context(context), m_ui(std::make_unique<Ui::TForm_Main>()) {
    UseListPopupStyle();
    m_ui->setupUi(this);
    BuildItemFieldPages(*m_ui);
    // Where the prototype on view comes from in the game's load order.
    m_layer = new QLabel(this);
    m_layer->setObjectName(QStringLiteral("LabelLayer"));
    statusBar()->addWidget(m_layer, 1);
    // The layer the window writes into.
    m_writeInto = new QLabel(this);
    m_writeInto->setObjectName(QStringLiteral("LabelWriteInto"));
    statusBar()->addPermanentWidget(m_writeInto);
    m_lists = BuiltInItemLists(SessionGame().codePage);
    FillBuiltInLists(*this);
    m_ui->Ustawienia1->setDefaultAction(m_ui->All1);
    FixClientSize();

    WireControls();

    FormCreate();
}

TForm_Main::~TForm_Main() {
    // The histories clear themselves as they go, after this window has stopped being one:
    // nothing is named any more.
    if (m_editTracking) {
        disconnect(&m_editTracking->History(), nullptr, this, nullptr);
        disconnect(m_editTracking, nullptr, this, nullptr);
    }
    if (m_kinds) {
        disconnect(&m_kinds->History().Stack(), nullptr, this, nullptr);
        disconnect(&m_kinds->History(), nullptr, this, nullptr);
    }
}

void TForm_Main::NameUndoSteps() {
    // Named by the step they would take, of the history of what is on show.
    const QUndoStack& history = m_kinds && m_kinds->ShowsOtherKind() ? m_kinds->History().Stack() : m_editTracking->History();
    NameUndoEntries(history, *findChild<QAction*>(QStringLiteral("Undo1")), *findChild<QAction*>(QStringLiteral("Redo1")));
}

void TForm_Main::Wire(const char* actionName, void (TForm_Main::*handler)()) {
    Wire(actionName, [this, handler] { (this->*handler)(); });
}

void TForm_Main::Wire(const char* actionName, const std::function<void()>& handler) {
    QAction* action = findChild<QAction*>(QLatin1String(actionName));
    Q_ASSERT(action);
    connect(action, &QAction::triggered, this, [this, handler] { Guarded(handler); });
}

void TForm_Main::WireControls() {
    Wire("Exit1", &TForm_Main::Exit1Click);
    Wire("Editprotomsg1", &TForm_Main::Editprotomsg1Click);
    Wire("ItemTable1", &TForm_Main::ItemTable1Click);
    Wire("ChangesFromOriginal1", [this] { ShowChangesFromOriginal(*this); });
    Wire("RevertToOriginal1", [this] { RevertToOriginal(*this); });
    Wire("Readme1", &TForm_Main::Readme1Click);
    Wire("About1", &TForm_Main::About1Click);
    Wire("Save1", &TForm_Main::BitBtnSaveClick);
    connect(m_ui->BitBtnSave, &QPushButton::clicked, this, [this] { Guarded([this] { BitBtnSaveClick(); }); });
    Wire("New_Weapon", &TForm_Main::New_WeaponClick);
    Wire("New_Ammo", &TForm_Main::New_AmmoClick);
    Wire("New_Drug", &TForm_Main::New_DrugClick);
    Wire("New_Armor", &TForm_Main::New_ArmorClick);
    Wire("Container3", &TForm_Main::Container3Click);
    Wire("Key2", &TForm_Main::Key2Click);
    Wire("Misc3", &TForm_Main::Misc3Click);
    Wire("New_Kind", [this] { m_kinds->NewPrototype(); });
    Wire("OpenGameFolder1", [this] { OpenGameFolderCommand(*this); });
    connect(m_ui->RecentGames1, &QMenu::aboutToShow, this, [this] { Guarded([this] { FillRecentGamesMenu(*this); }); });
    Wire("Duplicate1", [this] { m_kinds->ShowsOtherKind() ? m_kinds->DuplicatePrototype() : DuplicateItemCommand(*this); });
    connect(m_ui->WriteInto1, &QMenu::aboutToShow, this, [this] { Guarded([this] { FillWriteIntoMenu(*this); }); });
    Wire("TidyCopies1", [this] { TidyUnchangedCopies(*this); });
    Wire("Conflicts1", [this] { ShowConflicts(*this); });
    Wire("PackMod1", [this] { PackWriteIntoMod(*this); });
    Wire("readonly1", &TForm_Main::readonly1Click);
    Wire("archive1", &TForm_Main::archive1Click);
    for (const int page : {1250, 1251, 1252})
        Wire(QStringLiteral("CodePage%1").arg(page).toLatin1().constData(), [this, page] { SetTextCodePage(*this, page); });
    m_fields = std::make_unique<ItemForm>(*this);
    m_editTracking = new EditTracking(*this, *m_fields);
    // Edit > "Undo" / "Redo": the item's history, named by the step they would take.
    auto* undo = new QAction(this);
    undo->setObjectName(QStringLiteral("Undo1"));
    undo->setShortcuts(QKeySequence::Undo);
    auto* redo = new QAction(this);
    redo->setObjectName(QStringLiteral("Redo1"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The history of what is on show: the item view's, or the kind's pages'.
    Wire("Undo1", [this] { m_kinds->ShowsOtherKind() ? m_kinds->Undo() : m_editTracking->Undo(); });
    Wire("Redo1", [this] { m_kinds->ShowsOtherKind() ? m_kinds->Redo() : m_editTracking->Redo(); });
    // Edit > "Find": the search box above whichever catalogue is on show.
    auto* find = new QAction(Msg::Text(Msg::FindCommand), this);
    find->setObjectName(QStringLiteral("Find1"));
    find->setShortcuts(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        m_ui->EditSearch->setFocus(Qt::ShortcutFocusReason);
        m_ui->EditSearch->selectAll();
    });
    m_ui->Edit1->addActions({undo, redo});
    m_ui->Edit1->addSeparator();
    m_ui->Edit1->addAction(find);
    m_marks = new CatalogueMarks(*this);
    connect(m_marks, &CatalogueMarks::Marked, this, [this] { UpdateOriginalCommands(*this); });
    m_kinds = new KindCatalogue(*this);
    for (QUndoStack* history : {&m_editTracking->History(), &m_kinds->History().Stack()}) {
        connect(history, &QUndoStack::indexChanged, this, &TForm_Main::NameUndoSteps);
        connect(history, &QUndoStack::cleanChanged, this, &TForm_Main::NameUndoSteps);
    }
    connect(m_editTracking, &EditTracking::StepsRenamed, this, &TForm_Main::NameUndoSteps);
    connect(&m_kinds->History(), &SheetHistory::StepsRenamed, this, &TForm_Main::NameUndoSteps);
    NameUndoSteps();
    m_grids = new CatalogueGrids(*this);
    connect(m_ui->ComboBoxKind, &QComboBox::activated, this, [this](int kind) {
        Guarded([this, kind] { ChooseKind(ProtoKind(kind)); });
        // A kind that could not be read leaves the one on show chosen.
        const QSignalBlocker quiet(m_ui->ComboBoxKind);
        m_ui->ComboBoxKind->setCurrentIndex(int(m_kinds->Kind()));
    });

    // "Filtr-Refresh": each listing, then "Done" disabled even when the item is unchanged.
    Wire("All1", [this] {
        RefreshItemList();
        m_ui->BitBtnSave->setEnabled(false);
    });
    const std::pair<const char*, ItemType> filters[] = {
        {"Weapon1", ItemType::Weapon},       {"Ammo1", ItemType::Ammo}, {"Drugs1", ItemType::Drug},
        {"Armor1", ItemType::Armor},         {"Container1", ItemType::Container},
        {"Keys1", ItemType::Key},            {"Misc1", ItemType::Misc}};
    for (const auto& [name, type] : filters)
        Wire(name, [this, type = type] {
            FilterItemList(ProtoLayout::FileSize(type));
            m_ui->BitBtnSave->setEnabled(false);
        });

    connect(m_ui->EditSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) {
                // Whichever catalogue is on show: the other is narrowed when it comes back.
                ShowRowsHolding(m_kinds->ShowsOtherKind() ? m_ui->ListViewKind : m_ui->ListViewFiles, text);
            });
    ClearOnEscape(m_ui->EditSearch);
    connect(m_ui->ListViewFiles, &QTreeWidget::currentItemChanged, this,
            [this] { Guarded([this] { ListViewFilesSelectItem(); }); });
    // clicked, not toggled: only the user's clicks write; loading an item sets the boxes quietly.
    for (QCheckBox* box : {m_ui->CheckBox_1Hand, m_ui->CheckBox_2Hand, m_ui->CheckBox_BigGun})
        connect(box, &QCheckBox::clicked, this, [this, box] { Guarded([this, box] { HandednessBoxClick(box); }); });
    // activated, not currentIndexChanged: a user's choice, never a load's.
    for (int which = 1; which <= 4; ++which)
        connect(PictureList(*this, which), &QComboBox::activated, this,
                [this, which] { Guarded([this, which] { PictureListChange(which); }); });
}

void TForm_Main::Guarded(const std::function<void()>& handler) { RunGuarded(m_context.Ui(), handler); }

void TForm_Main::ShowLayer(const QString& layer) {
    if (!m_kinds || !m_kinds->ShowsOtherKind())
        m_view.layer = layer;
    if (layer.isEmpty()) {
        m_layer->clear();
        return;
    }
    // A copy from a layer above the one written into: said as soon as it is shown, not only
    // when a save is refused.
    const std::shared_ptr<LayeredFiles> layers = SessionGame().Layers();
    const QList<GameLayer>& order = layers->Order().Layers();
    for (int index = 0; index < layers->Order().LooseLayer() && index < order.size(); ++index)
        if (order[index].name == layer) {
            m_layer->setText(Msg::Text(Msg::LayerOnViewAbove).arg(layer, layers->LooseLayerName()));
            return;
        }
    m_layer->setText(Msg::Text(Msg::LayerOnView).arg(layer));
}

void TForm_Main::FixClientSize() {
    // The client area between the menu bar and the status line is at least the form's 780 x 538;
    // the catalogue takes what the window grows by.
    const int menuHeight = menuBar()->sizeHint().height();
    const QSize smallest(ClientWidth, ClientHeight + menuHeight + statusBar()->sizeHint().height());
    new WindowGrowth(*m_ui->ClientArea);
    setMinimumSize(smallest);
    resize(smallest);
    RestoreWindowPlace(*this);
}

void TForm_Main::FormCreate() {
    m_guard = std::make_unique<SingleInstanceGuard>(m_context.GuardName());
    if (!m_guard->Passed() || !m_guard->Refusal().isEmpty()) {
        m_context.Ui().ShowMessage(m_guard->Passed() ? m_guard->Refusal() : Msg::Text(Msg::AnotherSessionRunning));
        m_context.RequestTerminate();
        m_guard.reset();
        return;
    }
    m_started = true;

    Guarded([this] {
        setWindowTitle(CaptionText());
        show();
        repaint();
        if (SplashReference) {
            SplashReference->setWindowTitle(CaptionText());
            SplashReference->CentreOver(this);
            SplashReference->raise();
            SplashReference->SetStatus(Msg::Text(Msg::LoadingQuillon));
        }
        {
            struct CloseSplash {
                ~CloseSplash() {
                    // Hidden, not freed: the application owns the window. Also when loading
                    // failed, so that the error is not hidden behind it.
                    if (SplashReference) {
                        SplashReference->hide();
                        SplashReference = nullptr;
                    }
                }
            } closeSplash;
            LoadStartupData(m_context, *this);
            ShowTextCodePage(*this);
            ShowWriteInto();
        }
        StartItemList(*this); // rebuilds the ammo table first, so it is not rebuilt again here
        DrawItemPicture(1);
        DrawItemPicture(2);
        repaint();
    });
}

void TForm_Main::FormClose() {
    RunShutdown(m_context, [this] { KeepWindowPlace(*this); });
}

void TForm_Main::ReloadGame(const QString& mod, const QString& gameDirectory) {
    // The item texts saved into the layer left go into its pro_item.msg now, its caches go.
    RunShutdown(m_context);
    // Every history named the game as it was read: forgotten, with a word.
    const bool steps = m_editTracking->History().count() > 0 || m_kinds->History().Stack().count() > 0 ||
                       (m_tableSession && m_tableSession->history.Stack().count() > 0);
    m_editTracking->GameSwitched();
    m_kinds->History().Clear();
    m_tableSession.reset(); // the table is closed: the main window is locked while it is open
    if (steps)
        SayInStatusLine(Msg::Text(Msg::HistoryClearedGameSwitched));
    if (!gameDirectory.isEmpty())
        GameDirectory = gameDirectory;
    WriteIntoMod = mod;
    ShowWriteInto();
    LoadStartupData(m_context, *this, StartupCheck::LooseFilesOnly);
    ShowTextCodePage(*this);
    if (m_kinds->ShowsOtherKind())
        m_kinds->CatalogueChanged();
    else
        StartItemList(*this);
}

void TForm_Main::ShowWriteInto() { m_writeInto->setText(Msg::Text(Msg::WritingInto).arg(WriteIntoName())); }

void TForm_Main::closeEvent(QCloseEvent* event) {
    if (!m_started) {
        event->accept();
        return;
    }
    bool closed = false;
    Guarded([this, &closed] {
        FormClose();
        closed = true;
    });
    if (closed) {
        m_started = false; // FormClose runs once, however many close requests follow
        event->accept();
    } else {
        event->ignore(); // the item texts could not be written back: closing again tries again
    }
}

void TForm_Main::Exit1Click() {
    if (close())
        m_context.RequestTerminate();
}

void TForm_Main::RefreshItemList() { ::RefreshItemList(*this); }

void TForm_Main::FilterItemList(qint64 size) { ::FilterItemList(*this, size); }

void TForm_Main::ListViewFilesSelectItem() {
    QTreeWidgetItem* row = m_ui->ListViewFiles->currentItem();
    if (!row) {
        ForgetItemOnView(*this); // the controls keep what they show, disabled
        return;
    }
    LoadItem(*this, row->text(0));
    UpdateOriginalCommands(*this);
    repaint();
}

void TForm_Main::BitBtnSaveClick() {
    // A saved picture choice shows in the grid.
    if (m_kinds->ShowsOtherKind()) {
        m_kinds->Save();
        m_grids->KindsChanged();
    } else {
        WriteOfferingToRemoveHiddenCopy(*this, [this] { SaveItemOnView(*this); });
        m_grids->ItemChanged(m_view.row);
    }
}

void TForm_Main::ChooseKind(ProtoKind kind) {
    m_kinds->ChooseKind(kind);
    // New items and the item filters are the item view's; the other kinds have a new prototype of their own.
    for (QMenu* menu : {m_ui->New1, m_ui->Ustawienia1})
        menu->menuAction()->setEnabled(!m_kinds->ShowsOtherKind());
    m_ui->New_Kind->setVisible(m_kinds->ShowsOtherKind());
    NameUndoSteps();
}

void TForm_Main::New_WeaponClick() { NewItemCommand(*this, ItemType::Weapon); }
void TForm_Main::New_AmmoClick() { NewItemCommand(*this, ItemType::Ammo); }
void TForm_Main::New_DrugClick() { NewItemCommand(*this, ItemType::Drug); }
void TForm_Main::New_ArmorClick() { NewItemCommand(*this, ItemType::Armor); }
void TForm_Main::Container3Click() { NewItemCommand(*this, ItemType::Container); }
void TForm_Main::Key2Click() { NewItemCommand(*this, ItemType::Key); }
void TForm_Main::Misc3Click() { NewItemCommand(*this, ItemType::Misc); }

void TForm_Main::readonly1Click() { SetAttributePolicy(*this, "1"); }
void TForm_Main::archive1Click() { SetAttributePolicy(*this, "0"); }

void TForm_Main::HandednessBoxClick(QCheckBox* box) {
    const HandednessBox clicked = box == m_ui->CheckBox_1Hand   ? HandednessBox::OneHand
                                  : box == m_ui->CheckBox_2Hand ? HandednessBox::TwoHand
                                                                : HandednessBox::BigGun;
    const HandednessBoxes shown{m_ui->CheckBox_1Hand->isChecked(), m_ui->CheckBox_2Hand->isChecked(),
                                m_ui->CheckBox_BigGun->isChecked(), m_ui->CheckBox_Use->isChecked()};
    HandednessBoxes before = shown; // the click has turned its own box already
    if (clicked == HandednessBox::OneHand)
        before.oneHand = !shown.oneHand;
    else if (clicked == HandednessBox::TwoHand)
        before.twoHand = !shown.twoHand;
    else
        before.bigGun = !shown.bigGun;
    const HandednessBoxes after = AfterHandednessClick(shown, clicked);
    ShowHandedness(after);
    if (!m_view.item.IsOnView())
        return;
    WriteHandedness();
    m_editTracking->HandednessWritten(box->text(), before, after);
}

void TForm_Main::ShowHandedness(const HandednessBoxes& boxes) {
    for (const auto& [box, on] : {std::pair{m_ui->CheckBox_1Hand, boxes.oneHand}, {m_ui->CheckBox_2Hand, boxes.twoHand},
                                  {m_ui->CheckBox_BigGun, boxes.bigGun}}) {
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
}

void TForm_Main::WriteHandedness() {
    const QByteArray& loaded = m_view.item.item.bytes;
    const QByteArray bytes =
        WithHandednessClick(loaded, m_ui->CheckBox_BigGun->isChecked(), m_ui->CheckBox_2Hand->isChecked());
    const FolderLock lock(NativePath(GameDirectory));
    const GameFolder game = SessionGame();
    RefuseHiddenWrite(game, QStringLiteral("proto\\items\\"), QFileInfo(NativePath(m_view.item.path)).fileName(),
                      Messages());
    // Left writable, as the read before a write always did; the next load, save or listing
    // applies the policy again.
    m_view.item.item.bytes = SaveItemPrototype(game.WriteWithin(), NativePath(m_view.item.path), loaded, bytes,
                                               QStringLiteral("0"), Messages());
    m_editTracking->Written();
}

bool TForm_Main::ShowItemOfStep(const QString& fileName) {
    // Any letter case: the file on disk may be named in other letters than its list line.
    const auto rowOf = [this, &fileName] {
        return m_ui->ListViewFiles->topLevelItem(CatalogueRowOf(*m_ui->ListViewFiles, fileName, Qt::CaseInsensitive));
    };
    QTreeWidgetItem* row = rowOf();
    if (!row) {
        RefreshItemList(); // "All"
        row = rowOf();
    }
    if (!row)
        return false;
    if (row->isHidden())
        m_ui->EditSearch->clear(); // a row the search hides cannot be on view
    if (m_ui->ListViewFiles->currentItem() == row)
        ListViewFilesSelectItem();
    else
        m_ui->ListViewFiles->setCurrentItem(row); // loads it, as the user's choice does
    m_ui->ListViewFiles->scrollToItem(row);
    return true;
}

void TForm_Main::SayInStatusLine(const QString& text) { statusBar()->showMessage(text); }

void TForm_Main::PictureListChange(int which) {
    MarkItemEdited();
    DrawItemPicture(which);
}

void TForm_Main::ControlRestored(const QWidget* control) {
    for (int which = 1; which <= 4; ++which)
        if (control == PictureList(*this, which))
            DrawItemPicture(which);
}

void TForm_Main::MarkItemEdited() {
    if (!m_view.item.IsOnView())
        return; // nothing on view that an edit could be saved into
    SetEditPending(true);
}

void TForm_Main::SetEditPending(bool pending) {
    m_ui->ListViewFiles->setEnabled(!pending);
    m_ui->ListViewKind->setEnabled(!pending);
    m_ui->ComboBoxKind->setEnabled(!pending);
    m_ui->BitBtnSave->setEnabled(pending);
    m_ui->PanelKind->findChild<QPushButton*>(QStringLiteral("BitBtnKindSave"))->setEnabled(pending);
    m_ui->Save1->setEnabled(pending);
    m_ui->New_Kind->setEnabled(!pending);
    m_ui->Duplicate1->setEnabled(!pending);
    m_ui->OpenGameFolder1->setEnabled(!pending);
    m_ui->RecentGames1->menuAction()->setEnabled(!pending);
    // Everything that could replace the item on view, or the files under it, waits for the save.
    for (QMenu* menu : {m_ui->Ustawienia2, m_ui->Item1})
        menu->menuAction()->setEnabled(!pending);
    const bool items = !m_kinds->ShowsOtherKind();
    for (QMenu* menu : {m_ui->New1, m_ui->Ustawienia1})
        menu->menuAction()->setEnabled(!pending && items);
}

MessageSink& TForm_Main::Messages() { return m_context.Ui(); }

Questioner& TForm_Main::Questions() { return m_context.Ui(); }

FolderPicker& TForm_Main::Folders() { return m_context.Ui(); }

QString TForm_Main::ConfigPath() const { return m_context.ConfigPath(); }

void TForm_Main::RebuildAmmoTable() {
    RebuildAmmoTable(ListFilesEndingIn(NativePath(ProtoItemsDirectory), QStringLiteral(".pro")));
}

void TForm_Main::RebuildAmmoTable(const QList<ListedFile>& prototypes) {
    m_lists.codePage = SessionGame().codePage;
    SetAmmoList(m_lists, AmmoTable::Rebuild(m_context.ConfigPath(), SessionItemTexts(), prototypes));
    ShowLists(*this, m_lists, {QByteArrayLiteral("ComboBoxDefaultAmmo")});
    // A weapon on view keeps showing its own ammunition, not the first row of the new list.
    int row = 0;
    if (m_view.item.IsOnView() && m_view.item.item.TypeCode() == int(ItemType::Weapon))
        row = ListRow(*FieldOfControl(m_ui->ComboBoxDefaultAmmo->objectName()), m_view.item.item.bytes, m_lists.ammo);
    const QSignalBlocker quiet(m_ui->ComboBoxDefaultAmmo);
    m_ui->ComboBoxDefaultAmmo->setCurrentIndex(row);
    // So does a misc item its power.
    if (m_view.item.IsOnView() && m_view.item.item.TypeCode() == int(ItemType::Misc)) {
        const ItemField* power = FieldOfControl(QStringLiteral("ComboBoxPowerPid"));
        auto* box = findChild<QComboBox*>(QLatin1String(power->control));
        const QSignalBlocker quietPower(box);
        box->setCurrentIndex(ListRow(*power, m_view.item.item.bytes, m_lists.ammo));
    }
}

void TForm_Main::LoadGameLists(QStringList* missingPictureLists) {
    m_lists.codePage = SessionGame().codePage;
    ShowLists(*this, m_lists, LoadSessionGameLists(m_lists, Messages(), missingPictureLists));
}

void TForm_Main::DrawItemPicture(int which) { ::DrawItemPicture(*this, which); }

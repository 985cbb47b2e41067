#include "editor/WriteInto.h"

#include "editor/TForm_Main.h"
#include "game/LayeredFiles.h"
#include "game/LoadOrder.h"
#include "game/MainSettings.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

QAction* AddChoice(QMenu& menu, QActionGroup& group, const QString& name, const QString& text, bool chosen) {
    QAction* action = menu.addAction(text);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(chosen);
    group.addAction(action);
    return action;
}

// A folder picked in the dialog as --mod takes it: data\ and the game folder itself are data\ (empty),
// a folder mod of mods_order.txt its name there, so that it keeps its place in the order.
QString ModOfFolder(const QString& folder) {
    const auto same = [](const QString& a, const QString& b) {
        const QString canonical = QFileInfo(a).canonicalFilePath();
        return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
    };
    const QString game = NativePath(GameDirectory);
    if (same(folder, game) || same(folder, GamePath(GameDirectory, QStringLiteral("\\data"))))
        return {};
    const LoadOrder order = LoadOrder::Read(GameDirectory);
    for (const GameLayer& layer : order.Layers())
        if (layer.mod && same(folder, layer.path))
            return layer.name.section(QLatin1Char('\\'), 1);
    return folder;
}

} // namespace

void FillWriteIntoMenu(TForm_Main& window) {
    QMenu& menu = *window.Form().WriteInto1;
    menu.clear(); // deletes the entries of the last time
    qDeleteAll(menu.findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly));
    auto* group = new QActionGroup(&menu);

    const QString chosen = SessionGame().Layers()->LooseLayerName();
    const auto choose = [&window](const QString& mod) {
        return [&window, mod] { window.Guarded([&window, mod] { ChooseWriteInto(window, mod); }); };
    };
    QObject::connect(
        AddChoice(menu, *group, QStringLiteral("WriteIntoData"), QStringLiteral("data"), WriteIntoMod.isEmpty()),
        &QAction::triggered, &menu, choose({}));
    // The mods in the order mods_order.txt lists them; an archive is read-only.
    const LoadOrder order = LoadOrder::Read(GameDirectory);
    QList<GameLayer> mods;
    for (const GameLayer& layer : order.Layers())
        if (layer.mod)
            mods.prepend(layer);
    bool listed = WriteIntoMod.isEmpty();
    for (int i = 0; i < mods.size(); ++i) {
        const GameLayer& mod = mods[i];
        const bool archive = mod.type == GameLayer::Type::Archive;
        const bool isChosen = !WriteIntoMod.isEmpty() && mod.name == chosen;
        listed = listed || isChosen;
        QAction* action = AddChoice(menu, *group, QStringLiteral("WriteIntoMod%1").arg(i + 1),
                                    archive ? Msg::Text(Msg::WriteIntoArchive).arg(mod.name) : mod.name, isChosen);
        action->setEnabled(!archive);
        // The name as mods_order.txt gives it, after "mods\".
        QObject::connect(action, &QAction::triggered, &menu, choose(mod.name.section(QLatin1Char('\\'), 1)));
    }
    if (!listed) // a folder elsewhere
        AddChoice(menu, *group, QStringLiteral("WriteIntoChosenFolder"), QDir::toNativeSeparators(WriteIntoMod), true);
    menu.addSeparator();
    QAction* other = menu.addAction(Msg::Text(Msg::WriteIntoOtherFolder));
    other->setObjectName(QStringLiteral("WriteIntoFolder"));
    QObject::connect(other, &QAction::triggered, &menu, [&window] {
        window.Guarded([&window] {
            if (const auto folder = window.Folders().PickFolder(Msg::Text(Msg::WriteIntoPickFolder)))
                ChooseWriteInto(window, ModOfFolder(*folder));
        });
    });
}

void ChooseWriteInto(TForm_Main& window, const QString& mod) {
    if (mod == WriteIntoMod)
        return;
    const QString problem = LoadOrder::Read(GameDirectory, mod).ModProblem();
    if (!problem.isEmpty()) {
        window.Messages().ShowMessage(problem);
        return;
    }
    window.ReloadGame(mod);
    // Once the switch is made: a configuration that cannot be written keeps it for this session.
    RememberWriteInto(window.ConfigPath(), GameDirectory, mod);
}

QString WriteIntoName() { return SessionGame().Layers()->LooseLayerName(); }

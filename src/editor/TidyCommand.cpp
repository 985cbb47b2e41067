#include "editor/TidyCommand.h"

#include "editor/TForm_Main.h"
#include "game/LayeredFiles.h"
#include "game/UnchangedCopies.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"
#include "session/Shutdown.h"

namespace {

// The question names this many files at most; the rest are counted.
constexpr qsizetype ListedInQuestion = 20;

QString Listed(const QList<UnchangedCopy>& copies) {
    QStringList lines;
    for (const UnchangedCopy& copy : copies.mid(0, ListedInQuestion))
        lines.append(copy.innerPath);
    if (copies.size() > ListedInQuestion)
        lines.append(Msg::Text(Msg::TidyMoreFiles).arg(copies.size() - ListedInQuestion));
    return lines.join(QLatin1Char('\n'));
}

QString WithLines(QString text, const QStringList& lines) {
    for (const QString& line : lines)
        text += QLatin1Char('\n') + line;
    return text;
}

} // namespace

void TidyUnchangedCopies(TForm_Main& window) {
    const GameFolder game = SessionGame();
    const std::shared_ptr<LayeredFiles> files = game.Layers();
    const QString layerName = files->LooseLayerName();
    const UnchangedCopies found = FindUnchangedCopies(game, files->Order().LooseLayer(), window.Messages());
    if (found.copies.isEmpty()) {
        window.Messages().ShowMessage(WithLines(Msg::Text(Msg::TidyNothing).arg(layerName), found.notes));
        return;
    }
    const QString question = Msg::Text(Msg::TidyQuestion).arg(found.copies.size()).arg(layerName, Listed(found.copies));
    if (!window.Questions().Confirm(WithLines(question, found.notes)))
        return;
    // The item texts saved this session go into pro_item.msg first: a message file they change
    // is no copy any more, and its check just before the removal keeps it.
    WriteBackItemTexts(window.Messages());
    TidyOutcome outcome;
    try {
        outcome = RemoveUnchangedCopies(game, found);
    } catch (...) {
        window.ReloadGame(WriteIntoMod);
        throw;
    }
    // The lists and texts the window works on may have gone: read as at start-up.
    window.ReloadGame(WriteIntoMod);
    const QString report =
        Msg::Text(Msg::TidyRemoved).arg(outcome.removed.size()).arg(layerName).arg(found.others + outcome.kept.size());
    window.Messages().ShowMessage(WithLines(report, outcome.kept));
}

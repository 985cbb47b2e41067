#include "editor/HiddenCopyOffer.h"

#include "editor/TForm_Main.h"
#include "game/LayerWrite.h"
#include "game/LayeredFiles.h"
#include "game/UnchangedCopies.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"

void WriteOfferingToRemoveHiddenCopy(TForm_Main& window, const std::function<void()>& write) {
    try {
        write();
        return;
    } catch (const HiddenWriteError& refusal) {
        const GameFolder game = SessionGame();
        const auto copy = UnchangedCopyAt(game, refusal.Layer(), refusal.InnerPath(), window.Messages());
        if (!copy)
            throw;
        const QList<GameLayer>& layers = game.Layers()->Order().Layers();
        const QString question = Msg::Text(Msg::HiddenCopyQuestion)
                                     .arg(refusal.Text(), refusal.InnerPath(), layers[refusal.Layer()].name,
                                          layers[copy->copies.front().below.layer].name);
        if (!window.Questions().Confirm(question))
            return;
        const TidyOutcome outcome = RemoveUnchangedCopies(game, *copy);
        if (outcome.removed.isEmpty())
            throw IoError(outcome.kept.join(QLatin1Char('\n')));
    }
    // The layers are read anew: the copy is gone from the one above.
    SessionLoadOrder = std::make_shared<SharedLoadOrder>();
    write();
}

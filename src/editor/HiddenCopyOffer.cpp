#include "editor/HiddenCopyOffer.h"

#include "editor/TForm_Main.h"
#include "game/LayerWrite.h"
#include "game/LayeredFiles.h"
#include "game/UnchangedCopies.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"

namespace {

enum class Offer { NoOldCopy, Kept, Removed };

// Asks whether to remove the unchanged copy that makes `refusal`, and removes it when told to.
// Nothing is asked for a copy that differs (or cannot be compared).
Offer AskToRemove(TForm_Main& window, const HiddenWriteError& refusal) {
    const GameFolder game = SessionGame();
    const auto copy = UnchangedCopyAt(game, refusal.Layer(), refusal.InnerPath(), window.Messages());
    if (!copy)
        return Offer::NoOldCopy;
    const QList<GameLayer>& layers = game.Layers()->Order().Layers();
    const QString question = Msg::Text(Msg::HiddenCopyQuestion)
                                 .arg(refusal.Text(), refusal.InnerPath(), layers[refusal.Layer()].name,
                                      layers[copy->copies.front().below.layer].name);
    if (!window.Questions().Confirm(question))
        return Offer::Kept;
    const TidyOutcome outcome = RemoveUnchangedCopies(game, *copy);
    if (outcome.removed.isEmpty())
        throw IoError(outcome.kept.join(QLatin1Char('\n')));
    // The layers are read anew: the copy is gone from the one above.
    SessionLoadOrder = std::make_shared<SharedLoadOrder>();
    return Offer::Removed;
}

} // namespace

void WriteOfferingToRemoveHiddenCopy(TForm_Main& window, const std::function<void()>& write) {
    try {
        write();
        return;
    } catch (const HiddenWriteError& refusal) {
        const Offer offer = AskToRemove(window, refusal);
        if (offer == Offer::NoOldCopy)
            throw;
        if (offer == Offer::Kept)
            return; // nothing written, the edit still waits
    }
    write();
}

void OfferToRemoveHiddenCopy(TForm_Main& window, const QString& folder, const QString& fileName) {
    try {
        RefuseHiddenWrite(SessionGame(), folder, fileName, window.Messages());
    } catch (const HiddenWriteError& refusal) {
        AskToRemove(window, refusal);
    }
}

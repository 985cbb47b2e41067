#pragma once

#include <QString>

#include <functional>

class TForm_Main;

// Runs `write`. When the game would not see it because a folder layer above the one written
// into holds the file, and that copy's bytes equal what the layers below it give (an old copy:
// it changes nothing in the game), asks whether to remove it and, once it is removed, runs
// `write` again. Any other refusal is thrown as it is, naming the copy and its layer.
void WriteOfferingToRemoveHiddenCopy(TForm_Main& window, const std::function<void()>& write);

// The same offer before a write that reports its refusals itself (a kind's page): when a layer
// above holds an old unchanged copy of `folder` + `fileName` ("proto\critters\"), asks whether
// to remove it and removes it. Anything else is left for the write to refuse.
void OfferToRemoveHiddenCopy(TForm_Main& window, const QString& folder, const QString& fileName);

/*
 * Throws ProcessEnded after EndProcess returns, so a caller never carries on afterwards.
 */
#include "platform/UiServices.h"

#include "platform/Errors.h"

void EndProcessAtOnce(Terminator& terminator) {
    terminator.EndProcess();
    throw ProcessEnded{};
}

void ShowAndEndProcess(UiServices& ui, const QString& text) {
    ui.ShowMessage(text);
    EndProcessAtOnce(ui);
}

#pragma once

#include "platform/UiServices.h"

// The real dialogs. The only place that opens a message box or a folder dialog.
class QtUiServices : public UiServices {
public:
    void ShowMessage(const QString& text) override;
    bool Confirm(const QString& question) override;
    std::optional<QString> PickFolder(const QString& prompt) override;
    void OpenUrl(const QString& url) override;
    void EndProcess() override;
};

#pragma once

#include "platform/UiServices.h"

// The real dialogs. The only place that opens a message box, a folder dialog or a file dialog.
class QtUiServices : public UiServices {
public:
    void ShowMessage(const QString& text) override;
    bool Confirm(const QString& question) override;
    std::optional<QString> PickFolder(const QString& prompt) override;
    std::optional<QString> PickFileToSave(const QString& caption, const QString& suggested,
                                          const QString& filter) override;
    std::optional<QString> PickFileToOpen(const QString& caption, const QString& filter) override;
    void OpenUrl(const QString& url) override;
    void EndProcess() override;
};

#pragma once

#include "platform/UiServices.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

// A dialog fake: keeps every text shown, answers the folder dialog from a script, and records
// the end of the process instead of ending it.
class RecordingUiServices : public UiServices {
public:
    void ShowMessage(const QString& text) override { messages.append(text); }
    std::optional<QString> PickFolder(const QString& prompt) override {
        folderPrompts.append(prompt);
        if (folderAnswers.empty())
            return std::nullopt;
        auto answer = folderAnswers.front();
        folderAnswers.pop_front();
        return answer;
    }
    void OpenUrl(const QString& url) override { openedUrls.append(url); }
    void EndProcess() override { ++processEnds; }

    QStringList messages;
    QStringList folderPrompts;
    QStringList openedUrls;
    // One answer per folder dialog; std::nullopt is "Cancel". None left: "Cancel".
    std::deque<std::optional<QString>> folderAnswers;
    int processEnds = 0;
};

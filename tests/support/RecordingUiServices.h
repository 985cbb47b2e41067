#pragma once

#include "platform/UiServices.h"
#include "support/QtPrinters.h"

#include <QString>
#include <QStringList>

#include <optional>

// A dialog fake: keeps every text shown, answers the folder and file dialogs from a script, and records
// the end of the process instead of ending it.
class RecordingUiServices : public UiServices {
public:
    void ShowMessage(const QString& text) override { messages.append(text); }
    bool Confirm(const QString& question) override {
        questions.append(question);
        return !confirmAnswers.isEmpty() && confirmAnswers.takeFirst();
    }
    std::optional<QString> PickFolder(const QString& prompt) override {
        folderPrompts.append(prompt);
        if (folderAnswers.isEmpty())
            return std::nullopt;
        const QString answer = folderAnswers.takeFirst();
        if (answer.isNull())
            return std::nullopt;
        return answer;
    }
    std::optional<QString> PickFileToSave(const QString& caption, const QString&, const QString&) override {
        return Pick(caption);
    }
    std::optional<QString> PickFileToOpen(const QString& caption, const QString&) override { return Pick(caption); }
    void OpenUrl(const QString& url) override { openedUrls.append(url); }
    void EndProcess() override { ++processEnds; }

    QStringList messages;
    QStringList questions;
    // One answer per question; "No" when none is left.
    QList<bool> confirmAnswers;
    QStringList folderPrompts;
    QStringList openedUrls;
    // One answer per folder dialog; a null QString() is "Cancel", and so is none left.
    QStringList folderAnswers;
    // One answer per file dialog, the same way.
    QStringList fileAnswers;
    QStringList fileCaptions;
    int processEnds = 0;

private:
    std::optional<QString> Pick(const QString& caption) {
        fileCaptions.append(caption);
        if (fileAnswers.isEmpty() || fileAnswers.front().isNull()) {
            if (!fileAnswers.isEmpty())
                fileAnswers.removeFirst();
            return std::nullopt;
        }
        return fileAnswers.takeFirst();
    }
};

#pragma once

#include <QString>

#include <optional>

// The services through which the program talks to the user or ends itself. The real ones
// use Qt dialogs; tests pass a recording fake so that no test ever blocks on a dialog.

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // A modal message box with one OK button; returns once the user acknowledged it.
    virtual void ShowMessage(const QString& text) = 0;
};

class Questioner {
public:
    virtual ~Questioner() = default;
    // A modal question with "Yes" and "No"; true for "Yes".
    virtual bool Confirm(const QString& question) = 0;
};

class FolderPicker {
public:
    virtual ~FolderPicker() = default;
    // The folder-browse dialog; empty when the user cancelled.
    virtual std::optional<QString> PickFolder(const QString& prompt) = 0;
};

class FilePicker {
public:
    virtual ~FilePicker() = default;
    // The file dialogs: a file to write (offering `suggested`) or to read, among the files
    // `filter` names ("CSV files (*.csv);;JSON files (*.json)"); empty when cancelled.
    virtual std::optional<QString> PickFileToSave(const QString& caption, const QString& suggested,
                                                  const QString& filter) = 0;
    virtual std::optional<QString> PickFileToOpen(const QString& caption, const QString& filter) = 0;
};

class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // The desktop's "open" of a link (a mailto: address, for instance).
    virtual void OpenUrl(const QString& url) = 0;
};

class Terminator {
public:
    virtual ~Terminator() = default;
    // Ends the process at once: no close handler, nothing written back. The real one does not
    // return; a test's one records the call and returns.
    virtual void EndProcess() = 0;
};

class UiServices : public MessageSink,
                   public Questioner,
                   public FolderPicker,
                   public FilePicker,
                   public ShellOpener,
                   public Terminator {};

// Shows the text, then ends the process at once. Never returns: when the terminator does
// (in tests), ProcessEnded unwinds whatever called it.
[[noreturn]] void ShowAndEndProcess(UiServices& ui, const QString& text);
[[noreturn]] void EndProcessAtOnce(Terminator& terminator);

/*
 * Puts the program's messages and questions on screen through Qt's modal dialogs. A message, a
 * question or a picker blocks its caller until the user answers, and is owned by the window active
 * at that moment. A cancelled picker comes back as nullopt, so an empty path does not reach the
 * caller.
 */
#include "app/QtUiServices.h"

#include "session/Version.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace {
QWidget* DialogOwner() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return nullptr;
}
} // namespace

void QtUiServices::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, DialogOwner());
    // The splash window stays on top while the program loads; the message must not hide behind it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

bool QtUiServices::Confirm(const QString& question) {
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), question, QMessageBox::Yes | QMessageBox::No,
                    DialogOwner());
    box.setDefaultButton(QMessageBox::No); // Enter alone must not save a file the game cannot load
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Escape or closing the box counts as No, because No is the one button with a rejecting role.
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtUiServices::PickFolder(const QString& prompt) {
    const QString folder = QFileDialog::getExistingDirectory(DialogOwner(), prompt, QDir::homePath(),
                                                             QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return std::nullopt;
    // Qt reports folders with forward slashes; this gives backslashes on Windows and changes
    // nothing elsewhere. The file pickers below return Qt's form as it is.
    return QDir::toNativeSeparators(folder);
}

std::optional<QString> QtUiServices::PickFileToSave(const QString& caption, const QString& suggested,
                                                    const QString& filter) {
    const QString file = QFileDialog::getSaveFileName(DialogOwner(), caption, suggested, filter);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> QtUiServices::PickFileToOpen(const QString& caption, const QString& filter) {
    const QString file = QFileDialog::getOpenFileName(DialogOwner(), caption, QDir::homePath(), filter);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

void QtUiServices::OpenUrl(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

void QtUiServices::EndProcess() {
    // At once: no close handler, nothing written back, no destructors of windows.
    std::fflush(nullptr);
    // _Exit does not flush the stdio streams as exit would, so the flush has to come first.
    std::_Exit(EXIT_FAILURE);
}

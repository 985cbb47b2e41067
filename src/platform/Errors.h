#pragma once

#include <QString>

#include <exception>
#include <string>

// Every failure the user can see carries its exact text. The guard around event handlers
// shows that text in a message box; the core and the platform layer only throw.
class QuillonError : public std::exception {
public:
    explicit QuillonError(QString text) : m_text(std::move(text)), m_utf8(m_text.toStdString()) {}
    const QString& Text() const noexcept { return m_text; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_text;
    std::string m_utf8;
};

// A file could not be opened, read, written, renamed or deleted.
class IoError : public QuillonError {
public:
    using QuillonError::QuillonError;
};

// A text was not a number where one was needed.
class ConversionError : public QuillonError {
public:
    using QuillonError::QuillonError;
};

// A condition after which the program must end once the user has read the message.
class FatalError : public QuillonError {
public:
    using QuillonError::QuillonError;
};

// Thrown after the process-end seam returned (only a test's terminator returns), so that
// nothing after an "end the process at once" ever runs. Not a QuillonError: no guard shows it.
struct ProcessEnded {};

#pragma once

#include <QByteArray>
#include <QString>

// One open file of the file system, closed when the object goes. Every failure is thrown as
// an IoError with the editor's fixed texts: "File not found", "Invalid filename" (a folder of
// the path is missing), "File access denied" (refused, or the path names a folder),
// "Read beyond end of file", "Disk full", or "I/O error <number>" for anything else.
class NativeFile {
public:
    enum class Mode { Read, ReadWrite };

    // Opens an existing file; never creates one.
    NativeFile(const QString& path, Mode mode);
    ~NativeFile();
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;

    qint64 Size() const;
    // Exactly `count` bytes from `offset`; fewer available is "Read beyond end of file".
    QByteArray ReadAt(qint64 offset, qint64 count) const;
    // Up to `count` bytes from `offset`, fewer where the file ends first.
    QByteArray ReadUpTo(qint64 offset, qint64 count) const;
    // Writes at `offset`; an offset beyond the end extends the file and the gap reads as zeros.
    void WriteAt(qint64 offset, const QByteArray& bytes);
    // Closes now and reports a failed close (a delayed write error) as a thrown IoError.
    void Close();

private:
    [[noreturn]] void ThrowLastError() const;

    QString m_path;
    int m_fd = -1;
};

#pragma once

#include <QByteArray>
#include <QString>

#include <future>
#include <memory>

// A named pipe at a path and a reader on another thread that takes everything written into it.
// The reader opens the pipe by a second name, kept in a folder of its own: a writer that
// replaced the pipe instead of writing into it leaves no reader waiting for ever.
class FifoReader {
public:
    // Makes the pipe; Made() says whether the system let it.
    explicit FifoReader(const QString& path);
    ~FifoReader();
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    bool Made() const { return m_made; }
    // Whether the path still names the pipe (and not a file put in its place).
    bool StillThePipe() const;
    // Everything read, once the writer is done; a reader no writer came to gets nothing.
    QByteArray Finish();

private:
    class SecondName;
    QString m_path;
    std::unique_ptr<SecondName> m_second;
    bool m_made = false;
    bool m_finished = false;
    std::future<QByteArray> m_read;
};

// Every byte a descriptor gives until its end, then closes it.
QByteArray ReadToEnd(int fd);

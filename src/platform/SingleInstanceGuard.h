#pragma once

#include <QString>

// One running instance per user. The first instance holds a named, system-wide object for
// its whole life; the operating system releases it when the process ends, a crash included.
// The test is one atomic step, so two instances started at the same moment cannot both pass.
class SingleInstanceGuard {
public:
    explicit SingleInstanceGuard(const QString& name);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // False only when another living instance holds the object. Any other failure lets the
    // program start, as the original guard did.
    bool Passed() const { return m_passed; }

    // Why the guard could not be set up safely, or an empty text. The lock's folder must be
    // the user's own: without a runtime folder ($XDG_RUNTIME_DIR) it is a folder under the
    // temporary folder, which any user could have made first; one that is a link, belongs to
    // another user or lets others write in it is refused, and the program must not start.
    const QString& Refusal() const { return m_refusal; }

private:
    bool m_passed = true;
    QString m_refusal;
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

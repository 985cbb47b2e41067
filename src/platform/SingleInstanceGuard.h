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

private:
    bool m_passed = true;
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

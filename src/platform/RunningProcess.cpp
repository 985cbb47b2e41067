#include "platform/RunningProcess.h"

#include <QCoreApplication>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

bool ProcessIsRunning(qint64 processId) {
    if (processId <= 0)
        return false;
#ifdef Q_OS_UNIX
    // No signal is sent: only whether there is such a process (EPERM: one of another user).
    return ::kill(pid_t(processId), 0) == 0 || errno != ESRCH;
#else
    return true; // without a way to ask, nothing is taken for a leftover
#endif
}

QString ProcessTag(const QString& prefix) {
    return prefix + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-');
}

qint64 ProcessOfTag(const QString& name, const QString& prefix) {
    if (!name.startsWith(prefix))
        return -1;
    const qsizetype end = name.indexOf(QLatin1Char('-'), prefix.size());
    if (end <= prefix.size())
        return -1;
    bool ok = false;
    const qint64 id = name.mid(prefix.size(), end - prefix.size()).toLongLong(&ok);
    return ok ? id : -1;
}

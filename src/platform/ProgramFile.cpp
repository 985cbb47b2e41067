/*
 * Finds the folder of the running program by asking the system for the executable's path and
 * cutting off the file name.
 */
#include "platform/ProgramFile.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>

#include <iterator>
#endif

QString ProgramFolder() {
#if defined(Q_OS_WIN)
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    // A return equal to the buffer size means the path was cut short.
    if (length == 0 || length >= std::size(path))
        return {};
    return QFileInfo(QString::fromWCharArray(path, int(length))).absolutePath();
#elif defined(Q_OS_LINUX)
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return program.isEmpty() ? QString() : QFileInfo(program).absolutePath();
#else
    return {};
#endif
}

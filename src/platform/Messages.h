#pragma once

// Every fixed text the user can see, in one place. Saved as UTF-8.

#include <QString>

namespace Msg {

inline QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// %1 is replaced by a path or a value with QString::arg.
inline constexpr const char UnableToWrite[] = "Unable to write to %1";
inline constexpr const char UnableToRead[] = "Unable to read %1";
inline constexpr const char FileNotFound[] = "File not found";
inline constexpr const char NotAValidInteger[] = "'%1' is not a valid integer value";

inline constexpr const char AnotherSessionRunning[] = "Can not execute, because another session of program is running!";
inline constexpr const char SelectFallout2Directory[] = "Select Fallout2 directory:";
inline constexpr const char ActionCanceled[] = "Action canceled";
inline constexpr const char MissingFallout2Exe[] = "Brakuje pliku Fallout2.exe";
inline constexpr const char MissingQuillonIni[] = "Brakuje pliku quillon.ini";

inline constexpr const char LoadingQuillon[] = "Loading Quillon ...";
inline constexpr const char CheckingFiles[] = "Checking files...";

inline constexpr const char UnknownError[] = "Unknown error";
inline constexpr const char OutOfMemory[] = "Out of memory";

} // namespace Msg

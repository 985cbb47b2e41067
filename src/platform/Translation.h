#pragma once

#include <QLocale>

// The program's texts in the user's language (translations/, built into the program). Installs
// the translation `locale` asks for in place of the one installed before: that of its first
// language Quillon has one for, else the English one, as the source texts are partly Polish and
// English reads for the many languages without a translation. None for the C locale (LC_ALL=C)
// or a first language "C" (LANGUAGE=C): the source texts as they stand. Needs the application
// object; returns whether a translation is installed.
bool InstallTranslation(const QLocale& locale);

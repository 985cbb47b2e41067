#pragma once

#include <QString>

// Game paths are built the Windows way: the game folder followed by a relative path written
// with backslashes ("\data\proto\items\"). This turns such a path into a native one. On a
// file system that tells letter case apart, each existing file or folder is found whatever
// its case (a game copied from Windows often holds DATA\PROTO\ITEMS or MASTER.DAT); the
// part of the path that does not exist yet keeps the names as given.
QString NativePath(const QString& windowsPath);

// NativePath(gameDirectory + relative).
QString GamePath(const QString& gameDirectory, const QString& relative);

// Whether a name read from a game file (a list line, a picture row) is a plain file name that
// stays in the folder it is put in: not empty, not "." or "..", and without "\", "/", ":" or a
// NUL, any of which could lead a path elsewhere.
bool IsPlainFileName(const QString& name);

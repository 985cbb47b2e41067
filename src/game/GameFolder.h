#pragma once

#include "formats/TextCodec.h"

#include <QSet>
#include <QString>

#include <array>
#include <memory>

// The archives the game reads its files from, in the order it looks: patch000.dat patches
// master.dat. A damaged patch000.dat must not keep the game's own files from being read: it is
// said once and passed over; a damaged master.dat stops what needs it.
inline constexpr std::array<const char*, 2> GameArchives = {"\\patch000.dat", "\\master.dat"};
bool PassedOverWhenDamaged(const char* archive);

// A game folder as every part of the program is handed it: where it is, the language and the
// code page of its texts and the attribute policy its prototypes get. A value: the window keeps
// the one it was started with, each command makes its own.
struct GameFolder {
    // As quillon.ini stores it, no trailing separator but for a root.
    QString directory;
    // The folder of its texts under data\text\ (fallout2.cfg's language, english by default).
    QString language = QStringLiteral("english");
    // For prototype files: "1" read-only, anything else archive.
    QString attributePolicy = QStringLiteral("1");
    // The code page of its texts, and of the names in its archives.
    GameCodePage codePage{};
    // The damaged patch archives its readers have said so of and look past from then on; the
    // copies of one value share them.
    std::shared_ptr<QSet<QString>> damagedArchives = std::make_shared<QSet<QString>>();

    // The native path of `relative`, written the Windows way ("\data\proto\items\").
    QString Path(const QString& relative) const;
    // The archive `name` ("\master.dat") the Windows way, as the archive readers take it.
    QString Archive(const char* name) const { return directory + QLatin1String(name); }
    // "\data\text\<language>\game\" + name: a game text file under the folder.
    QString TextPath(const QString& name) const;
    // "text\<language>\game\": the same folder as the archives name it.
    QString ArchivedTextFolder() const;
    // The item texts: pro_item.msg, and the session's cache of them (pro_item.ini), native.
    QString ItemTextMessage() const;
    QString ItemTextCache() const;
};

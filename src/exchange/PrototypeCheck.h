#pragma once

#include "exchange/GameFolderItems.h"

#include <QList>
#include <QString>

#include <functional>
#include <span>

// Checks a game's prototypes against what the game itself accepts: each problem found under a
// named rule, so that a report says which rule it broke and `quillon check --rules` lists them.

enum class CheckSeverity { Error, Warning };

struct CheckRule {
    const char* name;
    CheckSeverity severity;
    const char* description;
};
// Every rule, in the order a report lists them.
std::span<const CheckRule> CheckRules();

struct CheckFinding {
    const CheckRule* rule = nullptr;
    QString file;  // as the game folder holds it: "data/proto/items/00000001.pro", "data/text/english/game/pro_item.msg"
    QString field; // the field by its export column, or where in the file ("line 12")
    QString problem;
};

// A rule not applied for want of the game (a mod's repository checked alone), and why.
struct SkippedRule {
    const CheckRule* rule = nullptr;
    QString reason;
};

// The prototypes of a kind as the checks read them; each kind read once however often asked.
using KindReader = std::function<const GameFolderItems&(ProtoKind)>;

// The findings of the load order's archives whose entries the game does not all find, in load
// order (not with a mod: the game's archives are none of its business); then those for the
// prototypes of `kinds`, kind by kind in list order, then those of each kind's message file. A
// reference to another kind (a weapon's ammunition, its projectile) reads that kind through
// `read`. Art lists, scripts.lst and the message files are read loose, else from the archives.
// Without the game (GameFolder::HasGame) what the game's own files would decide is not checked,
// each such rule put into `skipped` once, in the rules' order: a list line's prototype, a PID
// reference and a message no prototype names may all be the game's, and a list or message file
// the mod lacks is the game's. With the game and a mod (GameFolder::mod)
// the prototypes the mod holds are checked, and its list and message file where it holds them,
// with the game as their context; each loose file is named as the disk spells it. `checked`: how
// many prototypes (list lines) were the checks' business. Throws IoError as ReadGameFile does.
QList<CheckFinding> CheckPrototypes(const GameFolder& game, const QList<ProtoKind>& kinds, const KindReader& read,
                                    MessageSink& messages, QList<SkippedRule>* skipped = nullptr,
                                    qsizetype* checked = nullptr);

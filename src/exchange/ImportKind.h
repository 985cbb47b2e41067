#pragma once

#include "exchange/ItemExchange.h"
#include "formats/ProtoKinds.h"

#include <QString>

#include <variant>

// The kind of prototype an exchange file holds, for an import that does not name it: the kinds
// that have every column of the file and know every `type` cell it holds (an export of critters
// has critter columns and "critter" types). Where the file fits items among others (a file of
// names alone), items, as before kinds were told apart. A file whose columns or types belong to
// no one kind gives the problem, in one line, saying which kinds it mixes.
std::variant<ProtoKind, QString> KindOfImportFile(const ImportTable& table, const QString& label);

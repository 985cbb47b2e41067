#include "exchange/PrototypeCheck.h"

#include "formats/ListFile.h"
#include "formats/MessageFileCheck.h"
#include "game/LayeredFiles.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "items/AmmoCaliber.h"
#include "items/KindFields.h"
#include "items/ItemPrototype.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <array>
#include <bit>
#include <optional>

namespace {

// Where a finding is fixed: the loose files' folder ("data/", "mods/MyMod/"), from the game
// folder, or from the mod's own folder when it lies elsewhere (its repository's root).
QString LooseFolderName(const GameFolder& game) {
    if (game.mod.isEmpty())
        return QStringLiteral("data/");
    // The local pointer keeps the layers alive while `loose` refers into them.
    const std::shared_ptr<LayeredFiles> layers = game.Layers();
    const GameLayer& loose = layers->Order().Layers()[layers->Order().LooseLayer()];
    if (loose.mod)
        return QString(loose.name).replace(QLatin1Char('\\'), QLatin1Char('/')) + QLatin1Char('/');
    // Any folder not called "data" gives an empty prefix, so a finding there reads
    // `proto/items/...` from that folder on.
    return QFileInfo(loose.path).fileName().compare(QStringLiteral("data"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("data/")
               : QString();
}

constexpr std::array<CheckRule, 22> Rules = {{
    {"unfound-entry", CheckSeverity::Error,
     "an archive's entry the game cannot find: the directory is not in the order the game's search needs, or "
     "another entry of the same name (whatever its letter case) is found instead"},
    {"size", CheckSeverity::Error, "the file's size is not that of its kind and type, or it cannot be read"},
    {"type", CheckSeverity::Error, "the item type or scenery subtype is none the game knows"},
    {"pid", CheckSeverity::Error, "the PID's type is not the kind's, or its number is not the prototype's list line"},
    {"list-line", CheckSeverity::Error, "a line of the prototype list is no plain file name"},
    {"missing-prototype", CheckSeverity::Error, "a line of the prototype list has no prototype, loose or archived"},
    {"stat-range", CheckSeverity::Error,
     "a critter's base and bonus stat add up to a total outside what the engine keeps (hit points 1 to 999)"},
    {"damage-range", CheckSeverity::Error, "a weapon's minimum damage is above its maximum"},
    {"list-value", CheckSeverity::Error,
     "an attack mode, damage type, material, kill type or body type that no row of its list stands for"},
    {"pid-reference", CheckSeverity::Error, "an ammunition or projectile PID that no prototype has"},
    {"fid", CheckSeverity::Error, "a picture (FID) whose art list has no such row, or of no art type"},
    {"script", CheckSeverity::Error, "a script index beyond the lines of scripts.lst"},
    {"message", CheckSeverity::Error,
     "the name message of a prototype (other than a tile) is missing from its kind's message file, or the game "
     "cannot load that file"},
    {"flag-choice", CheckSeverity::Warning,
     "a flag word holding two bits of one choice (transparency, a wall's light type), of which the engine takes one"},
    {"power-ammo", CheckSeverity::Warning, "a misc item whose power PID names a prototype that is no ammunition"},
    {"ammo-caliber", CheckSeverity::Warning, "a weapon whose default ammunition is of another caliber than its own"},
    {"fid-type", CheckSeverity::Warning,
     "a picture (FID) of another art type than its field takes (a critter's art from the scenery's list ...)"},
    {"script-type", CheckSeverity::Warning,
     "a script ID whose type (its high byte) is not its kind's: 4 for critters, 3 for the others"},
    {"destination", CheckSeverity::Warning,
     "a stairs' destination beyond the map: a tile above 39999, an elevation above 2 or a rotation above 5"},
    {"free-item", CheckSeverity::Warning, "an item that weighs nothing and costs nothing"},
    {"no-description", CheckSeverity::Warning, "an item without a description message"},
    {"unused-message", CheckSeverity::Warning, "a message of the kind's message file that no prototype names"},
}};

// `name` must be one of the table's names, since running past the loop is undefined behaviour. The
// pointer returned leads into a constant with static storage, so findings can keep it after the
// checker is gone.
const CheckRule* RuleNamed(const char* name) {
    for (const CheckRule& rule : Rules)
        if (qstrcmp(rule.name, name) == 0)
            return &rule;
    Q_UNREACHABLE();
}

// An archive's finding names this many of the entries the game cannot find.
constexpr qsizetype UnfoundNamesShown = 10;

// The art folders by a FID's type (bits 24-27), as the engine names them.
constexpr std::array<const char*, 11> ArtFolders = {"items",    "critters", "scenery",  "walls",   "tiles",   "misc",
                                                    "intrface", "inven",    "heads",    "backgrnd", "skilldex"};

// The list fields whose value must be one of its list's rows.
bool IsClosedList(const ItemField& field) {
    static const QSet<QByteArray> closed = {"AttackMode1", "AttackMode2", "DamageType", "Material", "KillType",
                                            "BodyType"};
    return field.kind == FieldKind::List && closed.contains(QByteArray(field.name));
}
bool IsFid(const ItemField& field) {
    static const QSet<QByteArray> fids = {"Fid", "HeadFid", "GroundFid", "InventoryFid", "MaleFid", "FemaleFid"};
    return fids.contains(QByteArray(field.name));
}
// The art type a FID field takes: the kind's own for its art, the inventory's, the heads' and the
// critters' (an armor's worn pictures) for the others.
int ArtTypeOf(ProtoKind kind, const ItemField& field) {
    static const QHash<QByteArray, int> types = {
        {"GroundFid", 0}, {"InventoryFid", 7}, {"HeadFid", 8}, {"MaleFid", 1}, {"FemaleFid", 1}};
    return types.value(QByteArray(field.name), InfoOf(kind).pidType);
}

bool IsPidReference(const ItemField& field) {
    return qstrcmp(field.name, "DefaultAmmoPid") == 0 || qstrcmp(field.name, "ProjectilePid") == 0 ||
           qstrcmp(field.name, "PowerPid") == 0;
}

// The size a prototype of the kind and subtype has with every field, its optional tail too.
int FullSize(ProtoKind kind, int subtype) {
    // Starts at the required size and only grows: with 100 bytes required and a last field ending
    // at 104, the result is 104. Without an optional tail both sizes are the same, which CheckKind
    // relies on to choose its wording.
    int size = RequiredSize(kind, subtype);
    for (const ItemField* field : KindFieldsOf(kind, subtype))
        size = std::max(size, field->field.End());
    return size;
}

// The cast to unsigned makes a negative value print as its bit pattern: -1 gives 0xFFFFFFFF, and
// 41 gives 0x00000029.
QString Hex(qint32 value) {
    return QStringLiteral("0x") + QString::number(quint32(value), 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

class Checker {
public:
    Checker(const GameFolder& game, const KindReader& read, MessageSink& messages)
        : m_game(game), m_read(read), m_messages(messages), m_modOnly(game.HasGame() && !game.mod.isEmpty()),
          m_looseName(LooseFolderName(game)), m_looseLayer(game.Layers()->LooseLayerName()),
          m_loosePath(game.Layers()->LoosePath()) {}

    void CheckArchives();
    void CheckKind(ProtoKind kind);
    QList<CheckFinding> Take() { return std::move(m_findings); }
    qsizetype Checked() const { return m_checked; }
    QList<SkippedRule> Skipped() const {
        QList<SkippedRule> skipped;
        for (const CheckRule& rule : Rules)
            if (const auto it = m_skipped.constFind(QLatin1String(rule.name)); it != m_skipped.cend())
                skipped.append({&rule, it->reason.isEmpty()
                                           ? Msg::Text(Msg::CheckSkippedList).arg(it->files.join(QStringLiteral(", ")))
                                           : it->reason});
        return skipped;
    }

private:
    void Add(const char* rule, const QString& file, const QString& field, const QString& problem) {
        m_findings.append({RuleNamed(rule), file, field, problem});
    }
    // Without the game: the rule is not applied, for `reason`.
    bool SkipsForWantOfGame(const char* rule, const QString& reason) {
        if (m_game.HasGame())
            return false;
        m_skipped[QLatin1String(rule)].reason = reason;
        return true;
    }
    // Without the game: the rule is not applied where it needs `file` (as the archives name it),
    // which the mod lacks. With the game, a file the game lacks has nothing to check against.
    void SkipForMissingFile(const char* rule, const QString& file) {
        if (m_game.HasGame())
            return;
        QStringList& files = m_skipped[QLatin1String(rule)].files;
        if (!files.contains(file))
            files.append(file);
    }
    void CheckFields(const GameItem& item, const QString& file);
    // Whether the copy of the file the game reads is the loose files' own (the mod's, with --mod).
    bool FromLooseLayer(const QString& archiveFolder, const QString& name);
    // A loose file's name as a finding gives it, its letter case as on disk; `fallback` for one
    // outside the loose files' folder.
    QString LooseFileName(const QString& path, const QString& fallback) const;
    // The item as the loose files hold it: with --mod, the mod's own copy even where a layer
    // above hides it from the game (the fix goes into the mod's copy).
    GameItem OwnCopy(const GameItem& item) const;
    // The lines of the art list of a FID type, or nothing when the game has no such list.
    std::optional<qsizetype> ArtRows(int type);
    std::optional<qsizetype> ScriptCount();

    const GameFolder& m_game;
    const KindReader& m_read;
    MessageSink& m_messages;
    // With the game and --mod: the prototypes and files the mod holds are checked, with the game
    // as their context; the game's own are none of the mod's business.
    bool m_modOnly;
    QString m_looseName;  // "data/", "mods/MyMod/"
    QString m_looseLayer; // the loose files' layer, and its folder
    QString m_loosePath;
    qsizetype m_checked = 0;
    // Line counts by FID type. An empty value is kept too, and means the list was looked for and
    // not found, or the type has no art folder.
    QHash<int, std::optional<qsizetype>> m_artRows;
    // The outer optional tells whether scripts.lst was looked for, the inner one whether it was
    // found.
    std::optional<std::optional<qsizetype>> m_scripts;
    QList<CheckFinding> m_findings;
    // `reason` is set when a rule needs the game as such, `files` when it lacked particular lists.
    struct Skip {
        QString reason;
        QStringList files;
    };
    QHash<QString, Skip> m_skipped;
};

bool Checker::FromLooseLayer(const QString& archiveFolder, const QString& name) {
    const auto origin = LocateGameFile(m_game, archiveFolder, name, m_messages);
    return origin && origin->entry.layer == m_game.Layers()->Order().LooseLayer();
}

QString Checker::LooseFileName(const QString& path, const QString& fallback) const {
    const QString relative = QDir(m_loosePath).relativeFilePath(path);
    if (relative.isEmpty() || relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return fallback;
    return m_looseName + relative;
}

GameItem Checker::OwnCopy(const GameItem& item) const {
    if (!m_modOnly || item.layer == m_looseLayer)
        return item;
    GameItem own = item;
    own.problem.clear();
    own.layer = m_looseLayer;
    try {
        own.item = ReadItemPrototype(item.path, item.kind);
    } catch (const QuillonError& error) {
        own.item = {};
        own.problem = error.Text();
    }
    return own;
}

std::optional<qsizetype> Checker::ArtRows(int type) {
    auto it = m_artRows.find(type);
    if (it == m_artRows.end()) {
        std::optional<qsizetype> rows;
        if (type >= 0 && type < int(ArtFolders.size())) {
            const QString folder = QLatin1String(ArtFolders[size_t(type)]);
            const QString archiveFolder = QStringLiteral("art\\") + folder + QLatin1Char('\\');
            const QString name = folder + QStringLiteral(".lst");
            if (const auto list = ReadGameFile(m_game, archiveFolder, name, m_messages))
                rows = ListLinesOf(*list).size();
        }
        it = m_artRows.insert(type, rows);
    }
    return *it;
}

std::optional<qsizetype> Checker::ScriptCount() {
    if (!m_scripts) {
        // Set before the read, so a missing file is remembered as well and not looked for again
        // with every prototype.
        m_scripts.emplace();
        if (const auto list = ReadGameFile(m_game, QStringLiteral("scripts\\"), QStringLiteral("scripts.lst"), m_messages))
            *m_scripts = ListLinesOf(*list).size();
    }
    return *m_scripts;
}

void Checker::CheckFields(const GameItem& item, const QString& file) {
    const QByteArray& bytes = item.item.bytes;
    const int subtype = item.TypeCode();
    const ItemLists& lists = m_read(item.kind).lists;
    std::optional<qint32> minDamage;
    std::optional<qint32> maxDamage;
    std::optional<qint32> weight;
    std::optional<qint32> cost;
    for (const ItemField* field : KindFieldsOf(item.kind, subtype)) {
        if (field->field.End() > bytes.size())
            continue; // an optional tail the file ends before
        const QString name = QLatin1String(field->name);
        const qint32 value = FieldValue(bytes, field->field);
        if (field->totalWith.width > 0 && field->field.offset < field->totalWith.offset) {
            const qint64 total = qint64(value) + FieldValue(bytes, field->totalWith);
            if (total < field->totalLow || total > field->totalHigh)
                Add("stat-range", file, name,
                    Msg::Text(Msg::CheckStatTotal)
                        .arg(value)
                        .arg(FieldValue(bytes, field->totalWith))
                        .arg(total)
                        .arg(field->totalLow)
                        .arg(field->totalHigh));
        }
        if (IsClosedList(*field)) {
            const QStringList rows = lists.Rows(ListName(*field));
            try {
                const int row = ListRow(*field, bytes, lists.ammo);
                if (!rows.isEmpty() && (row < 0 || row >= rows.size()))
                    Add("list-value", file, name, Msg::Text(Msg::CheckNoListRow).arg(row).arg(rows.size() - 1));
            } catch (const QuillonError& error) {
                Add("list-value", file, name, error.Text());
            }
        }
        if (field->kind == FieldKind::List && field->mask != 0 && std::popcount(quint32(value) & field->mask) > 1)
            Add("flag-choice", file, name, Msg::Text(Msg::CheckTwoChoiceBits).arg(Hex(qint32(quint32(value) & field->mask))));
        if (IsFid(*field) && value != -1) {
            const int type = (quint32(value) >> 24) & 0x0F;
            const int row = value & 0xFFF;
            if (type >= int(ArtFolders.size()))
                Add("fid", file, name, Msg::Text(Msg::CheckNoArtType).arg(Hex(value)).arg(type));
            else if (const auto rows = ArtRows(type); !rows)
                SkipForMissingFile("fid",
                                   QStringLiteral("art\\%1\\%1.lst").arg(QLatin1String(ArtFolders[size_t(type)])));
            else if (row >= *rows)
                Add("fid", file, name,
                    Msg::Text(Msg::CheckNoArtRow).arg(Hex(value)).arg(row).arg(QLatin1String(ArtFolders[size_t(type)])).arg(*rows));
            if (const int wanted = ArtTypeOf(item.kind, *field); type < int(ArtFolders.size()) && type != wanted)
                Add("fid-type", file, name,
                    Msg::Text(Msg::CheckArtType)
                        .arg(Hex(value), QLatin1String(ArtFolders[size_t(type)]), QLatin1String(ArtFolders[size_t(wanted)])));
        }
        if (name == QLatin1String("ScriptId") && value != -1) {
            const int type = int(quint32(value) >> 24);
            const int wanted = item.kind == ProtoKind::Critters ? 4 : 3;
            if (type != wanted)
                Add("script-type", file, name, Msg::Text(Msg::CheckScriptType).arg(Hex(value)).arg(type).arg(wanted));
        }
        // A stairs' destination, once: the engine takes -1 for none.
        if (name == QLatin1String("DestinationTile") && value != -1) {
            const quint32 built = quint32(value);
            const quint32 tile = built & 0x03FFFFFFu, elevation = built >> 29, rotation = (built >> 26) & 7;
            if (tile > 39999 || elevation > 2 || rotation > 5)
                Add("destination", file, name,
                    Msg::Text(Msg::CheckDestination).arg(Hex(value)).arg(tile).arg(elevation).arg(rotation));
        }
        if (name == QLatin1String("ScriptId") && value != -1) {
            const int index = value & 0xFFFFFF;
            if (const auto scripts = ScriptCount(); !scripts)
                SkipForMissingFile("script", QStringLiteral("scripts\\scripts.lst"));
            else if (index >= *scripts)
                Add("script", file, name, Msg::Text(Msg::CheckNoScript).arg(Hex(value)).arg(index).arg(*scripts));
        }
        if (IsPidReference(*field) && value != -1 &&
            !SkipsForWantOfGame("pid-reference", Msg::Text(Msg::CheckSkippedPid))) {
            const int type = quint32(value) >> 24;
            const int line = value & 0xFFFFFF;
            const GameItem* named = nullptr;
            if (type < int(ProtoKinds.size())) {
                const QList<GameItem>& others = m_read(ProtoKinds[size_t(type)].kind).items;
                if (line >= 1 && line <= others.size() && others[line - 1].IsLoaded())
                    named = &others[line - 1];
            }
            const bool ammo = named && named->kind == ProtoKind::Items && named->TypeCode() == int(ItemType::Ammo);
            if (!named)
                Add("pid-reference", file, name, Msg::Text(Msg::CheckNoPrototype).arg(Hex(value)));
            // The engine takes a misc item's charges from its power: ammunition, as a cell is.
            else if (name == QLatin1String("PowerPid") && !ammo)
                Add("power-ammo", file, name, Msg::Text(Msg::CheckPowerNotAmmo).arg(Hex(value), named->fileName));
            else if (name == QLatin1String("DefaultAmmoPid") && ammo)
                if (const auto clash = DefaultAmmoCaliberClash(bytes, named->item.bytes, lists))
                    Add("ammo-caliber", file, name,
                        Msg::Text(Msg::CheckAmmoCaliber).arg(Hex(value), named->fileName, clash->ammo, clash->weapon));
        }
        if (name == QLatin1String("MinDamage"))
            minDamage = value;
        else if (name == QLatin1String("MaxDamage"))
            maxDamage = value;
        else if (name == QLatin1String("Weight"))
            weight = value;
        else if (name == QLatin1String("Cost"))
            cost = value;
    }
    if (minDamage && maxDamage && *minDamage > *maxDamage)
        Add("damage-range", file, QStringLiteral("MinDamage"), Msg::Text(Msg::CheckDamageRange).arg(*minDamage).arg(*maxDamage));
    if (item.kind == ProtoKind::Items && weight == 0 && cost == 0)
        Add("free-item", file, QStringLiteral("Weight"), Msg::Text(Msg::CheckFreeItem));
}

void Checker::CheckArchives() {
    // With --mod the game's archives are none of the mod's business, and a mod is a folder.
    if (m_modOnly)
        return;
    const std::shared_ptr<LayeredFiles> layers = m_game.Layers();
    const QDir gameFolder(m_game.directory);
    for (int layer = 0; layer < layers->Order().Layers().size(); ++layer)
        if (const auto unfound = layers->UnfoundEntriesOf(layer, m_game.codePage))
            Add("unfound-entry", gameFolder.relativeFilePath(layers->Order().Layers()[layer].path), QString(),
                UnfoundEntriesText(*unfound, UnfoundNamesShown));
}

void Checker::CheckKind(ProtoKind kind) {
    const ProtoKindInfo& info = InfoOf(kind);
    const GameFolderItems& game = m_read(kind);
    if (game.items.isEmpty())
        return; // a kind the game has no prototype of (no list, or an empty one)
    const QString folder = m_looseName + QStringLiteral("proto/") + QLatin1String(info.folder) + QLatin1Char('/');
    const QString archiveFolder = QStringLiteral("proto\\") + QLatin1String(info.folder) + QLatin1Char('\\');
    const QString messageName = QLatin1String(info.messageFile) + QStringLiteral(".msg");
    const QString messageFile =
        m_looseName + QStringLiteral("text/") + m_game.language + QStringLiteral("/game/") + messageName;
    // With --mod, the list and the message file are checked when they are the mod's own.
    const bool ownList =
        !m_modOnly || FromLooseLayer(archiveFolder, QLatin1String(info.folder) + QStringLiteral(".lst"));
    const bool ownMessages = !m_modOnly || FromLooseLayer(m_game.ArchivedTextFolder(), messageName);

    // The messages the game loads: none at all when it cannot load the file.
    std::optional<QSet<int>> numbers;
    if (const auto bytes = ReadGameFile(m_game, m_game.ArchivedTextFolder(), messageName, m_messages)) {
        const QList<MessageLineProblem> unloadable = UnloadableMessageLines(*bytes, game.lists.codePage);
        if (ownMessages)
            for (const MessageLineProblem& problem : unloadable)
                Add("message", messageFile, QStringLiteral("line %1").arg(problem.line), problem.reason);
        if (unloadable.isEmpty()) { // read by the one rule the names are read by
            const QList<int> known = MessageTexts::OfMessageFile(*bytes).Numbers();
            numbers.emplace(known.begin(), known.end());
        }
    } else if (m_game.HasGame() && ownMessages) {
        Add("message", messageFile, QString(), Msg::Text(Msg::CheckNoMessageFile));
    } else {
        SkipForMissingFile("message", m_game.ArchivedTextFolder() + messageName);
    }

    QSet<QString> seen;
    QSet<int> used;
    for (qsizetype line = 0; line < game.items.size(); ++line) {
        const GameItem& listed = game.items[line];
        const QString key = listed.fileName.toLower();
        if (seen.contains(key))
            continue; // the game reads one file for lines that differ in case alone
        seen.insert(key);
        // With --mod, a prototype the mod does not hold only names messages.
        if (m_modOnly && !listed.loose && !(ownList && (listed.path.isEmpty() || listed.nowhere))) {
            if (listed.IsLoaded()) {
                used.insert(listed.item.MessageNumber());
                used.insert(listed.item.MessageNumber() + 1);
            }
            continue;
        }
        if (!listed.nowhere || m_game.HasGame())
            ++m_checked;
        const GameItem item = OwnCopy(listed);
        const QString file = item.loose ? LooseFileName(item.path, folder + item.fileName) : folder + item.fileName;
        if (item.path.isEmpty()) {
            Add("list-line", folder + QLatin1String(info.folder) + QStringLiteral(".lst"),
                QStringLiteral("line %1").arg(line + 1), item.problem);
            continue;
        }
        if (!item.IsLoaded()) {
            const bool nowhere = item.nowhere;
            if (!nowhere || !SkipsForWantOfGame("missing-prototype", Msg::Text(Msg::CheckSkippedPrototype)))
                Add(nowhere ? "missing-prototype" : "size", file, QString(), item.problem);
            continue;
        }
        const QByteArray& bytes = item.item.bytes;
        const int subtype = item.TypeCode();
        const qint32 message = item.item.MessageNumber();
        used.insert(message);
        used.insert(message + 1);
        if (SubtypeName(kind, subtype).isEmpty()) {
            Add("type", file, QLatin1String(TypeColumn), Msg::Text(Msg::CheckNoSubtype).arg(subtype));
            continue;
        }
        // An item's type has one size; the other kinds' fields tell theirs (critters with or
        // without the damage type).
        const int required = kind == ProtoKind::Items ? ProtoLayout::FileSizes[size_t(subtype)] : RequiredSize(kind, subtype);
        const int full = kind == ProtoKind::Items ? required : FullSize(kind, subtype);
        if (bytes.size() != required && bytes.size() != full)
            Add("size", file, QString(),
                required == full
                    ? Msg::Text(Msg::CheckSize).arg(bytes.size()).arg(SubtypeName(kind, subtype)).arg(required)
                    : Msg::Text(Msg::CheckSizeEither).arg(bytes.size()).arg(SubtypeName(kind, subtype)).arg(required).arg(full));
        const qint32 pid = FieldValue(bytes, ProtoLayout::Common::Pid);
        if ((quint32(pid) >> 24) != quint32(info.pidType) || (pid & 0xFFFFFF) != line + 1)
            Add("pid", file, QStringLiteral("Pid"), Msg::Text(Msg::CheckPid).arg(Hex(pid)).arg(line + 1).arg(Hex((info.pidType << 24) | int(line + 1))));
        // The game shows "<None>" for a missing text; tiles are never looked at, and most
        // scenery, walls and critters have no description.
        if (numbers && kind != ProtoKind::Tiles && !numbers->contains(message))
            Add("message", file, QLatin1String(NameColumn), Msg::Text(Msg::CheckNoMessage).arg(message).arg(messageName));
        if (numbers && kind == ProtoKind::Items && !numbers->contains(message + 1))
            Add("no-description", file, QLatin1String(DescriptionColumn),
                Msg::Text(Msg::CheckNoMessage).arg(message + 1).arg(messageName));
        CheckFields(item, file);
    }
    if (numbers && ownMessages && !SkipsForWantOfGame("unused-message", Msg::Text(Msg::CheckSkippedUnused))) {
        QList<int> unused;
        for (const int number : *numbers)
            if (!used.contains(number))
                unused.append(number);
        std::sort(unused.begin(), unused.end()); // a set has no order
        for (const int number : unused)
            Add("unused-message", messageFile, QStringLiteral("{%1}").arg(number), Msg::Text(Msg::CheckUnusedMessage));
    }
}

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const CheckRule> CheckRules() { return Rules; }

QList<CheckFinding> CheckPrototypes(const GameFolder& game, const QList<ProtoKind>& kinds, const KindReader& read,
                                    MessageSink& messages, QList<SkippedRule>* skipped, qsizetype* checked) {
    Checker checker(game, read, messages);
    checker.CheckArchives();
    for (const ProtoKind kind : kinds)
        checker.CheckKind(kind);
    if (skipped)
        *skipped = checker.Skipped();
    if (checked)
        *checked = checker.Checked();
    return checker.Take();
}

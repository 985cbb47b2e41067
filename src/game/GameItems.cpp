/*
 * Builds the table of a kind's prototypes from its list, one item per line. ReadListedItems starts
 * the loose folder's read, reads the list meanwhile, then has ReadGameItems fill the items from
 * loose files first and lower layers second. A last pass replaces items that a layer above the
 * loose files hides. A prototype that cannot be parsed does not stop the rest: its error text goes
 * into `problem`, which is also what IsLoaded tests.
 */
#include "game/GameItems.h"

#include "formats/ListFile.h"
#include "game/GameFolder.h"
#include "game/LayeredFiles.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "items/KindFields.h"
#include "platform/Errors.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"

#include <QDir>
#include <QHash>
#include <QStringList>

#include <optional>
#include <system_error>

namespace {

// Game prototypes are about a hundred bytes: one read of this many takes any of them whole; a
// bigger file is read on its own, which refuses it past the prototype limit.
constexpr int PrototypeReadSize = 4096;

// Writes `problem` only on failure and never clears it, so an item loaded a second time needs it
// cleared beforehand.
void Load(GameItem& item, const QByteArray& bytes) {
    try {
        item.item = ItemPrototypeOf(bytes, item.fileName, item.kind);
    } catch (const QuillonError& error) {
        item.problem = error.Text();
    }
}

} // namespace

int GameItem::TypeCode() const { return IsLoaded() ? SubtypeOf(kind, item.bytes) : -1; }

QString LooseKindFolder(const GameFolder& game, ProtoKind kind) {
    return game.Path(QStringLiteral("\\data\\proto\\") + QLatin1String(InfoOf(kind).folder) + QLatin1Char('\\'));
}

namespace {
std::unique_ptr<LooseFolder> ReadLooseFolder(const QString& folder) {
    FilesWithHeads read = ListAndReadHeads(folder, QStringLiteral(".pro"), PrototypeReadSize);
    auto loose = std::make_unique<LooseFolder>(std::move(read.files));
    // HeadOf finds a head by its file's position, so both lists must stay in the order they were
    // read in.
    loose->heads = std::move(read.heads);
    return loose;
}
} // namespace

LooseFolderAhead::LooseFolderAhead(const GameFolder& game, ProtoKind kind) {
    const QString folder = LooseKindFolder(game, kind);
    try {
        m_read = std::async(std::launch::async, ReadLooseFolder, folder);
    } catch (const std::system_error&) {
        // A deferred read runs inside Take, on the caller's thread.
        m_read = std::async(std::launch::deferred, ReadLooseFolder, folder); // no thread: read when taken
    }
}

LooseFolderAhead::~LooseFolderAhead() {
    // After Take the future is no longer valid and there is nothing to wait for. A deferred read
    // that was not taken runs here.
    if (m_read.valid())
        m_read.wait();
}

// Works once: get() empties the future. An exception thrown by the read comes out here.
std::unique_ptr<LooseFolder> LooseFolderAhead::Take() { return m_read.get(); }

QList<GameItem> ReadGameItems(const QString& protoItemsFolder, const QList<QByteArray>& listLines,
                              const LooseFolder& loose, const MessageTexts& texts, const ArchivedPrototype& archived,
                              ProtoKind kind) {
    QList<GameItem> items;
    items.reserve(listLines.size());
    const QDir folder(protoItemsFolder);
    for (qsizetype i = 0; i < listLines.size(); ++i) {
        GameItem& item = items.emplaceBack();
        item.kind = kind;
        item.fileName = QString::fromLatin1(listLines[i]);
        if (!IsPlainFileName(item.fileName)) {
            // `path` stays empty, which is how the later passes know to leave this line alone.
            item.problem = Msg::Text(Msg::ListLineLeadsElsewhere).arg(item.fileName);
        } else if (const ListedFile* file = loose.byName.Find(item.fileName)) {
            item.path = file->path;
            item.loose = true;
            const QByteArray& head = loose.HeadOf(file);
            // An empty read is a file that could not be read: read on its own, it says why.
            if (!head.isEmpty() && head.size() < PrototypeReadSize) {
                Load(item, head);
            } else {
                try {
                    item.item = ReadItemPrototype(item.path, kind);
                } catch (const QuillonError& error) {
                    item.problem = error.Text();
                }
            }
        } else {
            item.path = folder.filePath(item.fileName);
        }
    }
    // Second pass, for plain names without a loose file. `archived` may be an empty function; the
    // item then ends as one that no layer holds.
    for (GameItem& item : items) {
        if (item.loose || item.path.isEmpty())
            continue;
        const ArchivedPrototypeCopy copy = archived ? archived(item.fileName) : ArchivedPrototypeCopy{};
        item.layer = copy.layer;
        if (copy.bytes.isEmpty()) {
            item.problem = Msg::Text(Msg::PrototypeNowhere).arg(item.fileName);
            item.nowhere = true;
        } else {
            Load(item, copy.bytes);
        }
    }
    for (GameItem& item : items) {
        if (!item.IsLoaded())
            continue;
        // Name and description are neighbours in the message file: a prototype with message number
        // 100 takes its name from 100 and its description from 101.
        const qint32 number = item.item.MessageNumber();
        item.name = texts.Text(number);
        item.description = texts.Text(number + 1);
    }
    return items;
}

ListedItems ReadListedItems(const GameFolder& game, const MessageTexts& texts, MessageSink& messages,
                            ProtoKind kind, LooseFolderAhead* ahead) {
    std::optional<LooseFolderAhead> own;
    // Started before the list is read, so that the two overlap. A folder passed in must not have
    // been taken yet, since Take is called on it below.
    if (!ahead)
        ahead = &own.emplace(game, kind);
    ListedItems listed;
    const QString kindFolder = QLatin1String(InfoOf(kind).folder);
    const QString archiveFolder = QStringLiteral("proto\\") + kindFolder + QLatin1Char('\\');
    const QString folder = LooseKindFolder(game, kind);
    if (const auto list = ReadGameFile(game, archiveFolder, kindFolder + QStringLiteral(".lst"), messages))
        listed.lines = ListLinesOf(*list, ListedNameLength);
    const std::shared_ptr<LayeredFiles> layers = game.Layers();
    const auto archived = [&](const QString& fileName) -> ArchivedPrototypeCopy {
        auto copy = ReadLowerCopy(game, archiveFolder, fileName, PrototypeSizeLimit + 1, messages);
        if (!copy)
            return {};
        return {std::move(copy->bytes), layers->Order().Layers()[copy->layer].name};
    };
    const std::unique_ptr<LooseFolder> loose = ahead->Take();
    listed.prototypes = loose->prototypes;
    listed.caseTwins = loose->byName.HasTwins();
    listed.items = ReadGameItems(folder, listed.lines, *loose, texts, archived, kind);
    for (GameItem& item : listed.items) {
        // ReadGameItems names the layer only of copies from `archived`; loose ones get theirs
        // here.
        if (item.loose)
            item.layer = layers->LooseLayerName();
        // A layer above the mod written into hides its copy: the game loads that one.
        if (item.path.isEmpty())
            continue;
        if (auto above = ReadAboveCopy(game, archiveFolder, item.fileName, PrototypeSizeLimit + 1, messages)) {
            // Works on a copy that keeps the path and the loose flag, so the item still tells
            // where its own file is while showing the upper layer's content.
            GameItem shown = item;
            // A problem of the hidden copy must not make the upper one count as not loaded.
            shown.problem.clear();
            Load(shown, above->bytes);
            if (shown.IsLoaded()) {
                const qint32 number = shown.item.MessageNumber();
                shown.name = texts.Text(number);
                shown.description = texts.Text(number + 1);
            }
            shown.layer = layers->Order().Layers()[above->layer].name;
            item = std::move(shown);
        }
    }
    return listed;
}

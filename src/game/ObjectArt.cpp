/*
 * Leads from a prototype to the picture that shows it. CatalogueArtListOf tells which list to
 * load, CataloguePictureOf picks the prototype's line from it and makes a file name, and
 * ReadGamePicture takes such a folder and name through the load order. The functions keep nothing
 * between calls but one compiled pattern.
 */
#include "game/ObjectArt.h"

#include "formats/ObjectHeader.h"
#include "formats/ProtoLayout.h"
#include "game/GameFolder.h"
#include "game/LayeredFiles.h"
#include "game/unpack.h"
#include "items/ItemPrototype.h"

#include <QRegularExpression>

namespace {

constexpr int CritterArtType = 1;
constexpr int InventoryArtType = ProtoLayout::InventoryPictureKind;

} // namespace

std::optional<ObjectArt> ObjectArtOf(ProtoKind kind) {
    switch (kind) {
    case ProtoKind::Scenery:
        return ObjectArt{"scenery", 2};
    case ProtoKind::Walls:
        return ObjectArt{"walls", 3};
    case ProtoKind::Tiles:
        return ObjectArt{"tiles", 4};
    case ProtoKind::Misc:
        return ObjectArt{"misc", 5};
    default:
        return std::nullopt;
    }
}

QString ArtBaseName(const QString& line) {
    static const QRegularExpression end(QStringLiteral("[ ,;\\t\\r\\n]"));
    const qsizetype cut = line.indexOf(end);
    // A line without a separator is taken whole before the cut to 12 characters.
    return line.left(cut < 0 ? line.size() : cut).left(12);
}

ArtList CatalogueArtListOf(ProtoKind kind) {
    if (kind == ProtoKind::Items)
        return {QStringLiteral("art\\inven\\"), QStringLiteral("inven.lst")};
    if (kind == ProtoKind::Critters)
        return {QStringLiteral("art\\critters\\"), QStringLiteral("critters.lst")};
    // Items and critters have returned above; a kind that gets here must be one ObjectArtOf
    // answers for, as its result is used without a test.
    const QString folder = QLatin1String(ObjectArtOf(kind)->folder);
    return {QStringLiteral("art\\") + folder + QLatin1Char('\\'), folder + QStringLiteral(".lst")};
}

ArtFile CataloguePictureOf(ProtoKind kind, const QByteArray& prototype, const QStringList& artList) {
    ArtFile file{CatalogueArtListOf(kind).folder, {}};
    const ProtoLayout::Field& field = kind == ProtoKind::Items ? ProtoLayout::Common::InventoryFid : ObjectHeader::Fid;
    if (prototype.size() < field.offset + field.width)
        return file;
    const qint32 fid = FieldValue(prototype, field);
    const int type = kind == ProtoKind::Items      ? InventoryArtType
                     : kind == ProtoKind::Critters ? CritterArtType
                                                   : ObjectArtOf(kind)->type;
    const qint32 index = fid & 0xFFF;
    if (fid == -1 || int((quint32(fid) >> 24) & 0x0F) != type || index >= artList.size())
        return file;
    const QString base = ArtBaseName(artList[index]);
    if (!base.isEmpty())
        file.name = kind == ProtoKind::Critters ? base + QStringLiteral("aa.frm") : base;
    return file;
}

std::optional<QByteArray> ReadGamePicture(const GameFolder& game, const QString& folder, const QString& name,
                                          MessageSink& messages) {
    const auto origin = LocateGameFile(game, folder, name, messages);
    if (!origin)
        return std::nullopt;
    QByteArray bytes = ReadGameFileAt(game, *origin, LargestPictureRead);
    // An empty copy below the loose files counts as none, as ReadGameFile has it.
    if (bytes.isEmpty() && origin->entry.layer > game.Layers()->Order().LooseLayer())
        return std::nullopt;
    return bytes;
}

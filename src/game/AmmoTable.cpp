#include "game/AmmoTable.h"

#include "formats/ProtoField.h"
#include "formats/ProtoLayout.h"
#include "game/MessageCache.h"
#include "platform/FileAttributes.h"
#include "platform/FolderListing.h"
#include "platform/IniProfile.h"

#include <algorithm>
#include <cmath>

namespace AmmoTable {
namespace {

const QByteArray Main = QByteArrayLiteral("Main");
const QByteArray CountKey = QByteArrayLiteral("ile_ammo");
const QByteArray IdKey = QByteArrayLiteral("ammo_id");
const QByteArray NameKey = QByteArrayLiteral("nazwa");
const QByteArray NoneName = QByteArrayLiteral("None");
constexpr int NoAmmo = -1;
constexpr int SavedWithoutRow = 14; // what a weapon stores for a row the table lacks

QByteArray Section(int row) { return "Ammo" + QByteArray::number(row); }

// The stored row count, kept to what a game folder can hold so that a hand-edited count cannot
// make the close or a weapon load walk billions of rows.
constexpr int MaxRows = 100000;
int StoredCount(const IniProfile::Snapshot& table) {
    return std::min(table.ReadInteger(Main, CountKey, DefaultRowCount), MaxRows);
}
int StoredCount(const QString& config) { return StoredCount(IniProfile::Snapshot(config)); }

void WriteDefaultRowsUnbatched(const QString& config, const QString& itemTextCache) {
    for (int row = 0; row < DefaultRowCount; ++row) {
        const int id = DefaultAmmoIds[size_t(row)];
        IniProfile::WriteString(config, Section(row), IdKey, QByteArray::number(id));
        IniProfile::WriteString(config, Section(row), NameKey, ReadMessageText(itemTextCache, id * 100));
    }
}

// The item number an ammo prototype's message number stands for: the nearest whole hundred,
// a half going to the even neighbour.
int ItemNumberOf(qint32 messageNumber) { return int(std::nearbyint(double(messageNumber) / 100.0)); }

} // namespace

void WriteDefaultRows(const QString& config, const QString& itemTextCache) {
    IniProfile::WriteBatch batch(config);
    IniProfile::WriteString(config, Main, CountKey, QByteArray::number(DefaultRowCount));
    WriteDefaultRowsUnbatched(config, itemTextCache);
    batch.Commit();
}

QList<QByteArray> Rebuild(const QString& config, const QString& itemTextCache, const QString& protoItemsFolder) {
    return Rebuild(config, itemTextCache, ListFilesEndingIn(protoItemsFolder, QStringLiteral(".pro")));
}

QList<QByteArray> Rebuild(const QString& config, const QString& itemTextCache, const QList<ListedFile>& prototypes) {
    IniProfile::WriteBatch batch(config);
    WriteDefaultRowsUnbatched(config, itemTextCache);
    int count = DefaultRowCount;
    const MessageTexts texts(itemTextCache);

    // Sorted by name, which for the game's 8-digit names is the item number: additional rows
    // come in ascending order whatever order the file system lists them in.
    for (const ListedFile& file : prototypes) {
        if (file.size != AmmoPrototypeSize)
            continue;
        const QString& path = file.path; // read under its own name, whatever its length
        // Ends read-only whatever it was, so the read need not make it writable first.
        const auto row = AdditionalRowOf(file.name, PeekProtoField(path, ProtoLayout::Common::MessageNumber.offset,
                                                                  ProtoLayout::Common::MessageNumber.width));
        FileAttributes::SetReadOnlyAlone(path);
        if (!row)
            continue;
        IniProfile::WriteString(config, Section(count), NameKey, texts.Text(row->nameMessage));
        IniProfile::WriteString(config, Section(count), IdKey, QByteArray::number(row->id));
        ++count;
    }

    IniProfile::WriteString(config, Section(count), NameKey, NoneName);
    IniProfile::WriteString(config, Section(count), IdKey, QByteArray::number(NoAmmo));
    IniProfile::WriteString(config, Main, CountKey, QByteArray::number(count));
    batch.Commit();

    QList<QByteArray> names;
    const IniProfile::Snapshot table(config);
    const int stored = StoredCount(table);
    for (int row = 0; row <= stored; ++row)
        names.append(table.ReadString(Section(row), NameKey, QByteArray()));
    return names;
}

std::optional<AdditionalRow> AdditionalRowOf(const QString& fileName, qint32 messageNumber) {
    const int number = ItemNumberOf(messageNumber);
    if (number <= LastDefaultId)
        return std::nullopt;
    // The name is found by the number in the file name; a name that is no number (not the
    // game's own form) falls back on the message number's.
    bool numeric = false;
    const int fileNumber = fileName.left(8).toInt(&numeric);
    return AdditionalRow{number, (numeric ? fileNumber : number) * 100};
}

void Trim(const QString& config) {
    IniProfile::WriteBatch batch(config);
    const int count = StoredCount(config);
    for (int row = count; row >= DefaultRowCount; --row)
        IniProfile::EraseSection(config, Section(row));
    IniProfile::WriteString(config, Main, CountKey, QByteArray::number(DefaultRowCount));
    IniProfile::WriteString(config, Section(0), IdKey, QByteArray::number(DefaultAmmoIds[0]));
    IniProfile::WriteString(config, Section(DefaultRowCount), IdKey, QByteArray::number(NoAmmo));
    IniProfile::WriteString(config, Section(DefaultRowCount), NameKey, NoneName);
    batch.Commit();
}

std::optional<int> RowOfAmmoId(const QString& config, int ammoId) {
    // Every row is compared, however many additional ones there are.
    const IniProfile::Snapshot table(config);
    const int count = StoredCount(table);
    for (int row = 0; row <= count; ++row)
        if (table.ReadInteger(Section(row), IdKey, 0) == ammoId)
            return row;
    return std::nullopt;
}

int AmmoIdOfRow(const QString& config, int row) {
    return IniProfile::ReadInteger(config, Section(row), IdKey, SavedWithoutRow);
}

} // namespace AmmoTable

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

Rows RowsOf(const std::function<QByteArray(int message)>& texts, QList<AmmoPrototype> prototypes) {
    Rows rows;
    for (const int id : DefaultAmmoIds) {
        rows.ids.append(id);
        rows.names.append(texts(id * 100));
        rows.nameMessages.append(id * 100);
    }
    // Sorted by name, which for the game's 8-digit names is the item number: additional rows
    // come in ascending order whatever order the file system lists them in.
    std::sort(prototypes.begin(), prototypes.end(),
              [](const AmmoPrototype& a, const AmmoPrototype& b) { return a.fileName < b.fileName; });
    for (const AmmoPrototype& prototype : prototypes) {
        if (const auto row = AdditionalRowOf(prototype.fileName, prototype.messageNumber)) {
            rows.ids.append(row->id);
            rows.names.append(texts(row->nameMessage));
            rows.nameMessages.append(row->nameMessage);
        }
    }
    rows.ids.append(NoAmmo);
    rows.names.append(NoneName);
    rows.nameMessages.append(-1);
    return rows;
}

Rows Rebuild(const QString& config, const QString& itemTextCache, const QList<ListedFile>& prototypes) {
    QList<AmmoPrototype> ammo;
    for (const ListedFile& file : prototypes) {
        if (file.size != AmmoPrototypeSize)
            continue;
        const QString& path = file.path; // read under its own name, whatever its length
        // Ends read-only whatever it was, so the read need not make it writable first.
        ammo.append({file.name, PeekProtoField(path, ProtoLayout::Common::MessageNumber.offset,
                                               ProtoLayout::Common::MessageNumber.width)});
        FileAttributes::SetReadOnlyAlone(path);
    }
    const MessageTexts texts(itemTextCache);
    const Rows rows = RowsOf([&texts](int message) { return texts.Text(message); }, ammo);

    IniProfile::WriteBatch batch(config);
    for (qsizetype row = 0; row < rows.ids.size(); ++row) {
        const QByteArray section = Section(int(row));
        const QByteArray id = QByteArray::number(rows.ids[row]);
        // The standard rows have always been written number first, the others name first.
        if (row < DefaultRowCount)
            IniProfile::WriteString(config, section, IdKey, id);
        IniProfile::WriteString(config, section, NameKey, rows.names[row]);
        if (row >= DefaultRowCount)
            IniProfile::WriteString(config, section, IdKey, id);
    }
    IniProfile::WriteString(config, Main, CountKey, QByteArray::number(rows.ids.size() - 1));
    batch.Commit();
    return rows;
}

void ProtectAmmoPrototypes(const QList<ListedFile>& prototypes) {
    for (const ListedFile& file : prototypes)
        if (file.size == AmmoPrototypeSize)
            FileAttributes::SetReadOnlyAlone(file.path);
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

} // namespace AmmoTable

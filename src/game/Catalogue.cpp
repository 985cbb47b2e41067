#include "game/Catalogue.h"

#include "formats/ListFile.h"
#include "formats/ProtoField.h"
#include "formats/ProtoLayout.h"
#include "game/GameItems.h"
#include "game/MessageCache.h"
#include "items/ItemPrototype.h"
#include "platform/FileAttributes.h"
#include "platform/FolderListing.h"
#include "platform/GamePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <optional>

namespace {

constexpr int ItemKeyLength = 8;     // the item number's digits

QString ItemList(const QString& folder) { return QDir(folder).filePath(QStringLiteral("items.lst")); }

} // namespace

QList<CatalogueRow> ListAllItems(const QString& protoItemsFolder, const QList<ListedFile>& prototypes,
                                 const QString& itemTextCache, const QString& readOnlyPolicy,
                                 const ArchivedStart& archived, const ListingProgress& step) {
    QList<CatalogueRow> rows;
    const QString list = ItemList(protoItemsFolder);
    if (!QFileInfo::exists(list))
        return rows;
    // The folder's prototypes by name, whatever the letter case (a game copied from Windows
    // may hold 00000001.PRO for the line 00000001.pro).
    const FilesByName onDisk(prototypes);
    const QList<QByteArray> lines = ReadListLines(list, ListedNameLength);

    // The listed loose prototypes, each read once for its message number, all in one pass.
    QList<const ListedFile*> listedFiles;
    listedFiles.reserve(lines.size());
    QStringList namesToRead;
    for (const QByteArray& name : lines) {
        const QString fileName = QString::fromLatin1(name);
        // Only a prototype of this folder: a line such as ".." or "..\x.pro" leads elsewhere,
        // and nothing there is read or made read-only.
        const ListedFile* file = IsPlainFileName(fileName) ? onDisk.Find(fileName) : nullptr;
        listedFiles.append(file);
        if (file)
            namesToRead.append(file->name);
    }
    const ProtoLayout::Field number = ProtoLayout::Common::MessageNumber;
    const QList<QByteArray> heads = ReadFileHeads(protoItemsFolder, namesToRead, number.End());

    const MessageTexts texts(itemTextCache);
    qsizetype nextHead = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString fileName = QString::fromLatin1(lines[i]);
        const ListedFile* file = listedFiles[i];
        std::optional<qint32> messageNumber;
        if (file) {
            messageNumber = MessageNumberIn(heads[nextHead++]);
            ApplyAttributePolicy(*file, readOnlyPolicy);
        } else if (archived && IsPlainFileName(fileName)) {
            // Only in the archives, as in a fresh installation: named as the view will show it.
            messageNumber = MessageNumberIn(archived(fileName));
        }
        // A prototype that is nowhere or too short to tell: named by its line, line k by 100 x k.
        rows.append({fileName, texts.Text(messageNumber.value_or(int(i + 1) * 100))});
        if (step)
            step();
    }
    return rows;
}

FilteredRows ListItemsOfSize(const QString& protoItemsFolder, const QList<ListedFile>& prototypes,
                             const QString& itemTextCache, qint64 size, const QString& currentItemPath,
                             const QString& readOnlyPolicy, const ListingProgress& step) {
    FilteredRows result;
    if (!currentItemPath.isEmpty())
        ApplyAttributePolicy(currentItemPath, readOnlyPolicy);

    // items.lst is read once: how many of its lines list each item number.
    QHash<QByteArray, int> listed;
    bool listRead = false;
    const MessageTexts texts(itemTextCache);
    for (const ListedFile& file : prototypes) {
        if (file.size == size) {
            ++result.matchingFiles;
            if (!listRead) {
                const QString list = ItemList(protoItemsFolder);
                FileAttributes::SetArchiveAlone(list);
                for (const QByteArray& line : ReadListLines(list, ItemKeyLength))
                    ++listed[line];
                listRead = true;
            }
            const QString& fileName = file.name;
            const int lines = listed.value(fileName.left(ItemKeyLength).toLatin1());
            if (lines > 0) {
                // Read under its own name, whatever its length, and without making it writable:
                // a listed prototype ends with the attribute the policy says.
                const qint32 messageNumber = PeekProtoField(file.path, ProtoLayout::Common::MessageNumber.offset,
                                                            ProtoLayout::Common::MessageNumber.width);
                ApplyAttributePolicy(file, readOnlyPolicy);
                const QByteArray name = texts.Text(messageNumber);
                for (int i = 0; i < lines; ++i)
                    result.rows.append({fileName, name});
            }
        }
        if (step)
            step();
    }
    return result;
}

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

} // namespace

QList<CatalogueRow> ListAllItems(const QString& protoItemsFolder, const std::optional<QList<QByteArray>>& listLines,
                                 const QList<ListedFile>& prototypes, const QString& itemTextCache,
                                 const QString& readOnlyPolicy, const ArchivedStart& archived,
                                 const ListingProgress& step, std::optional<qint64> onlySize,
                                 const ArchivedStart& above) {
    QList<CatalogueRow> rows;
    if (!listLines)
        return rows;
    // The folder's prototypes by name, whatever the letter case (a game copied from Windows
    // may hold 00000001.PRO for the line 00000001.pro).
    const FilesByName onDisk(prototypes);
    const QList<QByteArray>& lines = *listLines;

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
        qint64 size = -1;
        if (step)
            step();
        const QByteArray* looseHead = file ? &heads[nextHead++] : nullptr;
        if (above && IsPlainFileName(fileName)) {
            // A layer above the one written into holds it: the game loads that copy.
            if (const ArchivedHead head = above(fileName); head.size >= 0) {
                if (onlySize && head.size != *onlySize)
                    continue;
                const auto shown = MessageNumberIn(head.start);
                rows.append({fileName, texts.Text(shown.value_or(int(i + 1) * 100)), head.size});
                continue;
            }
        }
        if (file) {
            messageNumber = MessageNumberIn(*looseHead);
            size = file->size;
            if (onlySize && size != *onlySize)
                continue; // another type's: left alone
            ApplyAttributePolicy(*file, readOnlyPolicy);
        } else if (archived && IsPlainFileName(fileName)) {
            // Only below the loose files, as in a fresh installation: named as the view will show it.
            const ArchivedHead head = archived(fileName);
            messageNumber = MessageNumberIn(head.start);
            size = head.size;
        }
        if (onlySize && size != *onlySize)
            continue;
        // A prototype that is nowhere or too short to tell: named by its line, line k by 100 x k.
        rows.append({fileName, texts.Text(messageNumber.value_or(int(i + 1) * 100)), size});
    }
    return rows;
}

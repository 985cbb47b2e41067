/*
 * Builds the rows of an item catalogue, pairing prototype file names with names looked up in a
 * message text cache. One listing walks items.lst and derives each message number from the line's
 * position; the other walks prototype files already found, keeps those of one size that items.lst
 * also names, and reads the message number from the file itself. Both apply the read-only policy
 * to the prototypes they list as they go, so listing changes file attributes on disk.
 */
#include "gamedata/Catalogue.h"

#include "gamedata/ListFile.h"
#include "gamedata/MessageCache.h"
#include "gamedata/ProtoField.h"
#include "gamedata/ProtoLayout.h"
#include "platform/FileAttributes.h"
#include "platform/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

constexpr int ListedNameLength = 12; // "00000001.pro"
constexpr int ItemKeyLength = 8;     // the item number's digits

QString ItemList(const QString& folder) { return QDir(folder).filePath(QStringLiteral("items.lst")); }

// The colon is refused along with both slashes, so a name such as "C:x" cannot lead out of the
// folder either.
bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

} // namespace

// Only the exact text "1" selects read-only; any other value, an empty one included, selects the
// archive attribute.
void ApplyAttributePolicy(const QString& path, const QString& readOnlyPolicy) {
    if (readOnlyPolicy == QLatin1String("1"))
        FileAttributes::SetReadOnlyAlone(path);
    else
        FileAttributes::SetArchiveAlone(path);
}

QList<CatalogueRow> ListAllItems(const QString& protoItemsFolder, const QString& itemTextCache,
                                 const QString& readOnlyPolicy, const ListingProgress& step) {
    QList<CatalogueRow> rows;
    const QString list = ItemList(protoItemsFolder);
    if (!QFileInfo::exists(list))
        return rows;
    const QDir folder(protoItemsFolder);
    const MessageTexts texts(itemTextCache);
    int line = 0;
    for (const QByteArray& name : ReadListLines(list, ListedNameLength)) {
        const QString fileName = QString::fromLatin1(name);
        const QString path = folder.filePath(fileName);
        // Only a prototype file of this folder: a line such as ".." names a folder, and the
        // policy must not make that read-only.
        if (IsPlainFileName(fileName))
            ApplyAttributePolicy(path, readOnlyPolicy);
        // Counted before use and for refused names too, so numbers stay in step with the list: the
        // third line looks up message 300.
        ++line;
        rows.append({fileName, texts.Text(line * 100)});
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
            // Counted before items.lst is consulted, so this can differ from the number of rows:
            // an unlisted file adds one here and no row.
            ++result.matchingFiles;
            // Put off until a size matches, so a search without matches leaves items.lst
            // untouched.
            if (!listRead) {
                const QString list = ItemList(protoItemsFolder);
                FileAttributes::SetArchiveAlone(list);
                for (const QByteArray& line : ReadListLines(list, ItemKeyLength))
                    ++listed[line];
                listRead = true;
            }
            const QString& fileName = file.name;
            // "00000012.pro" is looked up as "00000012"; a number missing from the list gives 0.
            const int lines = listed.value(fileName.left(ItemKeyLength).toLatin1());
            if (lines > 0) {
                // Read under its own name, whatever its length, and without making it writable:
                // a listed prototype ends with the attribute the policy says.
                const qint32 messageNumber = PeekProtoField(file.path, ProtoLayout::Common::MessageNumber.offset,
                                                            ProtoLayout::Common::MessageNumber.width);
                ApplyAttributePolicy(file.path, readOnlyPolicy);
                const QByteArray name = texts.Text(messageNumber);
                // A prototype listed twice gets two identical rows, one for each of its lines.
                for (int i = 0; i < lines; ++i)
                    result.rows.append({fileName, name});
            }
        }
        // Reached for files of other sizes too, so progress runs over the whole of prototypes.
        if (step)
            step();
    }
    return result;
}

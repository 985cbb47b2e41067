/*
 * Keeps the items as read beside a hash of edits keyed by list index, and looks in the hash first
 * when asked for an item's values. An entry holds the whole prototype, starting as a copy of the
 * saved bytes, while its texts stay unset until one is changed. The setters check a value and then
 * write to the hash; the saved items are altered only by MarkSaved. Changes turns the entries into
 * records that the two free functions at the end write to prototypes and message files, and
 * MarkSaved folds a written record back into the saved items.
 */
#include "exchange/ItemSheet.h"

#include "formats/ItemTextCheck.h"
#include "formats/TextCodec.h"
#include "game/Catalogue.h"
#include "game/GameFolder.h"
#include "game/LayeredFiles.h"
#include "game/MessageCache.h"
#include "game/LayerWrite.h"
#include "game/unpack.h"
#include "items/ItemPrototypeSave.h"
#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

ItemSheet::ItemSheet(QList<GameItem> items, ItemLists lists, ProtoKind kind)
    : m_kind(kind), m_items(std::move(items)), m_lists(std::move(lists)) {}

// The reference points into the hash entry or the saved item, so don't hold it across a call that
// edits, reverts or marks the sheet saved.
const QByteArray& ItemSheet::Bytes(qsizetype item) const {
    const auto edit = m_edits.constFind(item);
    return edit != m_edits.constEnd() ? edit->bytes : m_items[item].item.bytes;
}

QString ItemSheet::Name(qsizetype item) const {
    const auto edit = m_edits.constFind(item);
    // An entry made for a change of bytes has no name of its own, so the saved name must still
    // show through it.
    return m_lists.codePage.Decode(edit != m_edits.constEnd() && edit->name ? *edit->name : m_items[item].name);
}

QString ItemSheet::Description(qsizetype item) const {
    const auto edit = m_edits.constFind(item);
    return m_lists.codePage.Decode(edit != m_edits.constEnd() && edit->description ? *edit->description
                                                                          : m_items[item].description);
}

CellValue ItemSheet::Value(qsizetype item, const ItemField& column) const {
    return ColumnValue(column, Bytes(item), m_lists);
}

bool ItemSheet::NameChanged(qsizetype item) const {
    const auto edit = m_edits.constFind(item);
    // Having an entry is not enough: typing the saved name back leaves an equal name in it, which
    // counts as unchanged.
    return edit != m_edits.constEnd() && edit->name && *edit->name != m_items[item].name;
}

bool ItemSheet::DescriptionChanged(qsizetype item) const {
    const auto edit = m_edits.constFind(item);
    return edit != m_edits.constEnd() && edit->description && *edit->description != m_items[item].description;
}

bool ItemSheet::ValueChanged(qsizetype item, const ItemField& column) const {
    const auto edit = m_edits.constFind(item);
    if (edit == m_edits.constEnd())
        return false;
    // By what the column shows: fields that share bytes (the attack modes and the handedness
    // flags) each count as changed only when their own value is.
    return ColumnValue(column, edit->bytes, m_lists).text != ColumnValue(column, m_items[item].item.bytes, m_lists).text;
}

std::optional<CaliberClash> ItemSheet::AmmoCaliberClash(qsizetype item) const {
    if (m_kind != ProtoKind::Items || m_items[item].TypeCode() != int(ItemType::Weapon))
        return std::nullopt;
    const QByteArray& weapon = Bytes(item);
    // A prototype that ends before this field has no default ammunition to read.
    if (weapon.size() < ProtoLayout::Weapon::DefaultAmmoPid.End())
        return std::nullopt;
    // An item's PID is its items.lst line, the items' type 0 in the high byte.
    const qint32 pid = FieldValue(weapon, ProtoLayout::Weapon::DefaultAmmoPid);
    const qsizetype ammo = (quint32(pid) >> 24) == 0 ? (pid & 0xFFFFFF) - 1 : -1;
    if (ammo < 0 || ammo >= m_items.size() || m_items[ammo].TypeCode() != int(ItemType::Ammo))
        return std::nullopt;
    return DefaultAmmoCaliberClash(weapon, Bytes(ammo), m_lists);
}

// Each setter calls this first, because an item that could not be read has no prototype to edit.
// Take and PutValues do not call it.
void ItemSheet::CheckLoaded(qsizetype item) const {
    if (!m_items[item].IsLoaded())
        throw ConversionError(Msg::Text(Msg::ItemNotLoaded).arg(m_items[item].problem));
}

ItemSheet::Edit& ItemSheet::EditOf(qsizetype item) {
    auto edit = m_edits.find(item);
    // Starting from the saved bytes lets a change of name alone leave the prototype comparing
    // equal in Changes. The returned reference lasts only until the hash is next changed.
    if (edit == m_edits.end())
        edit = m_edits.insert(item, {m_items[item].item.bytes, std::nullopt, std::nullopt});
    return *edit;
}

void ItemSheet::SetValue(qsizetype item, const ItemField& column, const QString& text) {
    CheckLoaded(item);
    // The new bytes are made before EditOf is called, so a refused text throws without leaving an
    // entry behind.
    const QByteArray bytes = WithColumnValue(column, Bytes(item), text, m_lists);
    if (bytes != Bytes(item))
        EditOf(item).bytes = bytes;
}

void ItemSheet::SetListRow(qsizetype item, const ItemField& column, int row) {
    CheckLoaded(item);
    // A negative row means nothing was chosen. The row is compared before storing, since storing
    // the same row again could still alter the bytes.
    if (row < 0 || row == ListRow(column, Bytes(item), m_lists.ammo))
        return;
    QByteArray bytes = Bytes(item);
    StoreListRow(column, bytes, row, m_lists.ammo);
    if (bytes != Bytes(item))
        EditOf(item).bytes = bytes;
}

void ItemSheet::SetName(qsizetype item, const QString& text) {
    CheckLoaded(item);
    if (text == Name(item))
        return;
    // The right side of an assignment is evaluated first, so when CheckedItemText throws, EditOf
    // has not yet made an entry.
    EditOf(item).name = CheckedItemText(text, QStringLiteral("name"), m_lists.codePage);
}

void ItemSheet::SetDescription(qsizetype item, const QString& text) {
    CheckLoaded(item);
    if (text == Description(item))
        return;
    EditOf(item).description = CheckedItemText(text, QStringLiteral("description"), m_lists.codePage);
}

ItemSheet::Values ItemSheet::ValuesOf(qsizetype item) const {
    const GameItem& saved = m_items[item];
    const auto edit = m_edits.constFind(item);
    if (edit == m_edits.constEnd())
        return SavedValuesOf(item);
    // An unset text falls back to the saved one, so a history step always holds three complete
    // values and can be put back without knowing which of them were edited.
    return {edit->bytes, edit->name.value_or(saved.name), edit->description.value_or(saved.description)};
}

ItemSheet::Values ItemSheet::SavedValuesOf(qsizetype item) const {
    const GameItem& saved = m_items[item];
    return {saved.item.bytes, saved.name, saved.description};
}

void ItemSheet::PutValues(qsizetype item, const Values& values) {
    const Values saved = SavedValuesOf(item);
    // The entry is removed, not just made equal to the saved values, so that EditedItems stops
    // listing the item.
    if (values == saved) {
        m_edits.remove(item);
        return;
    }
    Edit& edit = EditOf(item);
    edit.bytes = values.bytes;
    // Both texts are set anew, to unset where they match the saved ones; otherwise a name typed
    // after the step was kept would survive putting that step back.
    edit.name = values.name != saved.name ? std::optional(values.name) : std::nullopt;
    edit.description = values.description != saved.description ? std::optional(values.description) : std::nullopt;
}

QList<qsizetype> ItemSheet::EditedItems() const {
    // The hash gives its keys in no fixed order; sorting the indexes restores list order.
    QList<qsizetype> items = m_edits.keys();
    std::sort(items.begin(), items.end());
    return items;
}

QList<GameItem> ItemSheet::Current() const {
    // The edits go onto a copy, so the saved items stay available for telling what changed.
    QList<GameItem> items = m_items;
    for (auto edit = m_edits.constBegin(); edit != m_edits.constEnd(); ++edit) {
        GameItem& item = items[edit.key()];
        item.item.bytes = edit->bytes;
        if (edit->name)
            item.name = *edit->name;
        if (edit->description)
            item.description = *edit->description;
    }
    return items;
}

// The bytes replace those of any earlier edit, but a text the plan leaves unset keeps the edit it
// already had.
void ItemSheet::Take(const ImportPlan& plan) {
    for (const ItemChange& change : plan.changes) {
        Edit& edit = EditOf(change.item);
        edit.bytes = change.bytes;
        if (change.name)
            edit.name = change.name;
        if (change.description)
            edit.description = change.description;
    }
}

QList<ItemChange> ItemSheet::Changes() const {
    QList<qsizetype> changed = m_edits.keys();
    std::sort(changed.begin(), changed.end());
    QList<ItemChange> changes;
    for (const qsizetype item : changed) {
        ItemChange change;
        change.item = item;
        change.bytes = m_edits.value(item).bytes;
        // An entry always carries bytes, even when only a text was edited, so they are compared
        // with the saved ones to tell whether the prototype needs writing.
        change.prototypeChanged = change.bytes != m_items[item].item.bytes;
        if (NameChanged(item))
            change.name = m_edits.value(item).name;
        if (DescriptionChanged(item))
            change.description = m_edits.value(item).description;
        // An entry can remain after its values were typed back to the saved ones; it yields no
        // change here, though EditedItems still lists the item.
        if (change.prototypeChanged || change.name || change.description)
            changes.append(change);
    }
    return changes;
}

// Pass the change as WriteChangedPrototypes returned it in `written`: its bytes are those now in
// the file, and later edits are compared with them.
void ItemSheet::MarkSaved(const ItemChange& change, const QString& looseLayer) {
    GameItem& item = m_items[change.item];
    item.item.bytes = change.bytes;
    if (change.name)
        item.name = *change.name;
    if (change.description)
        item.description = *change.description;
    item.loose = true;
    item.layer = looseLayer;
    // With the new values now the saved ones, a leftover entry would only hide them.
    m_edits.remove(change.item);
}

// The edits were never applied to the saved items, so dropping the entries brings the saved values
// back.
void ItemSheet::Revert() { m_edits.clear(); }

QStringList WriteChangedPrototypes(const GameFolder& game, const QList<GameItem>& items,
                                   const QList<ItemChange>& changes, MessageSink& messages,
                                   QList<ItemChange>* written) {
    const QString within = game.WriteWithin();
    QStringList failures;
    FolderSyncs folderSyncs; // the items folder synced once for all the renames, not once each
    // Taken by value because the bytes are replaced below by what the save returns, and the
    // caller's list is const.
    for (ItemChange change : changes) {
        const GameItem& item = items[change.item];
        try {
            // A change of texts alone writes no file here but still reaches `written`, so its
            // texts can be saved afterwards.
            if (change.prototypeChanged) {
                // Checked before the save and inside the try, so a refusal leaves the file
                // untouched and becomes this item's report while the loop goes on.
                RefuseHiddenWrite(game, QStringLiteral("proto\\") + QLatin1String(InfoOf(item.kind).folder) + QLatin1Char('\\'),
                                  item.fileName, messages);
                change.bytes = SaveItemPrototype(within, item.path, item.item.bytes, change.bytes, game.attributePolicy,
                                                 messages, &folderSyncs, item.kind);
            }
            if (written)
                written->append(change);
        } catch (const QuillonError& error) {
            failures.append(QStringLiteral("%1: %2").arg(item.fileName, error.Text()));
        }
    }
    // Runs after the loop even when some items failed, because the others' renames still need it.
    folderSyncs.Sync();
    return failures;
}

void WriteKindMessageTexts(const GameFolder& game, ProtoKind kind, const QList<GameItem>& items,
                           const QList<const ItemChange*>& changes, MessageSink& messages) {
    const QString messageFile = QLatin1String(InfoOf(kind).messageFile) + QStringLiteral(".msg");
    RefuseHiddenWrite(game, game.ArchivedTextFolder(), messageFile, messages);
    QList<MessageText> texts;
    // Each change brings at most two texts, a name and a description.
    texts.reserve(2 * changes.size());
    for (const ItemChange* change : changes) {
        // The description's message follows the name's: number 100 holds the name and 101 the
        // description. A text left unset adds nothing to the write.
        const int number = items[change->item].item.MessageNumber();
        if (change->name)
            texts.append({number, *change->name});
        if (change->description)
            texts.append({number + 1, *change->description});
    }
    WriteGameMessageTexts(game, messageFile, texts, messages);
}

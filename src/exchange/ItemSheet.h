#pragma once

#include "exchange/ItemExchange.h"
#include "game/GameItems.h"
#include "items/AmmoCaliber.h"
#include "items/ItemFields.h"

#include <QHash>
#include <QList>
#include <QString>

class MessageSink;
struct GameFolder;

// Every prototype of one kind (items unless told) with the edits the user has made and not yet
// saved: what the item table shows and changes. A value is checked as it is entered (the same rules as the item view and import);
// a refused one throws ConversionError with the reason and changes nothing. Saving writes the
// changed items and forgets their edits; reverting forgets them all.
class ItemSheet {
public:
    ItemSheet(QList<GameItem> items, ItemLists lists, ProtoKind kind = ProtoKind::Items);

    ProtoKind Kind() const { return m_kind; }

    const QList<GameItem>& Items() const { return m_items; }
    const ItemLists& Lists() const { return m_lists; }

    // The item's values with its edits.
    const QByteArray& Bytes(qsizetype item) const;
    QString Name(qsizetype item) const;
    QString Description(qsizetype item) const;
    CellValue Value(qsizetype item, const ItemField& column) const;

    // Whether the user changed that value since the item was read or saved.
    bool NameChanged(qsizetype item) const;
    bool DescriptionChanged(qsizetype item) const;
    bool ValueChanged(qsizetype item, const ItemField& column) const;

    // A weapon's default ammunition of another caliber than its own, the edits of both counted;
    // nothing for another item, no default ammunition, or a PID that names no ammunition.
    std::optional<CaliberClash> AmmoCaliberClash(qsizetype item) const;

    void SetValue(qsizetype item, const ItemField& column, const QString& text);
    // A list's row chosen by the user: the row the list already shows changes nothing (a
    // 412-byte critter keeps its size when Normal is chosen again).
    void SetListRow(qsizetype item, const ItemField& column, int row);
    void SetName(qsizetype item, const QString& text);
    void SetDescription(qsizetype item, const QString& text);

    // An item's bytes and texts, as a history step keeps them.
    struct Values {
        QByteArray bytes;
        QByteArray name;
        QByteArray description;
        bool operator==(const Values&) const = default;
    };
    // With its edits, and as read or last saved.
    Values ValuesOf(qsizetype item) const;
    Values SavedValuesOf(qsizetype item) const;
    // Puts back values a step kept, unchecked (they were checked when first entered); values
    // equal to the saved ones leave the item unedited.
    void PutValues(qsizetype item, const Values& values);
    // The items holding edits, in list order.
    QList<qsizetype> EditedItems() const;

    // The items as they are with the edits (what an export of the table writes and an import
    // into it is checked against).
    QList<GameItem> Current() const;

    // Every change of an import plan as an edit (the plan was checked whole).
    void Take(const ImportPlan& plan);

    // The edits as changes to write; an item whose edits were all undone is not among them.
    QList<ItemChange> Changes() const;
    int ChangedItemCount() const { return int(Changes().size()); }

    // The item's changes were written into the loose files' layer `looseLayer`: they become
    // what it holds.
    void MarkSaved(const ItemChange& change, const QString& looseLayer);
    void Revert();

private:
    struct Edit {
        QByteArray bytes;
        std::optional<QByteArray> name;
        std::optional<QByteArray> description;
    };
    Edit& EditOf(qsizetype item);
    void CheckLoaded(qsizetype item) const;

    ProtoKind m_kind;
    QList<GameItem> m_items;
    ItemLists m_lists;
    QHash<qsizetype, Edit> m_edits;
};

// Writes the changes' prototypes, each with SaveItemPrototype (the fields changed from what was
// read, onto the prototype as it is on disk now) as a loose file of the game folder `game` (its
// mod written into) given the attribute its policy asks for; one a layer above would hide from the
// game is refused. Returns a report
// "<file>: <reason>" for each that could not be written, and leaves out of `written` the
// changes that failed; a written change holds the bytes the file holds now.
QStringList WriteChangedPrototypes(const GameFolder& game, const QList<GameItem>& items,
                                   const QList<ItemChange>& changes, MessageSink& messages,
                                   QList<ItemChange>* written);

// Writes the names and descriptions of `changes` into the message file of the prototypes' kind
// (pro_item.msg, pro_crit.msg ...) of the game folder `game` by number, every text in one write
// of the file, taking it out of the archives first where it is not loose. Throws IoError.
void WriteKindMessageTexts(const GameFolder& game, ProtoKind kind, const QList<GameItem>& items,
                           const QList<const ItemChange*>& changes, MessageSink& messages);

#pragma once

#include "game/GameFolder.h"
#include "game/GameItems.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "items/ItemFields.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The game's original of each item: the copy of its prototype the load order gives below the
// loose files (mods, patches, master.dat), and its name and description in the copy of its
// message file found the same way. Read in memory with readers of its own, so a worker thread can
// use it while the window reads the archives too; its copies share the open archives, so one
// thread at a time uses them.
class GameOriginals {
public:
    // Reads the original texts. A game without layers below its loose files has no originals.
    // Throws IoError for a damaged master.dat or entry; another damaged archive is passed over.
    // `kind`: the prototypes asked for, and the message file of their texts.
    static GameOriginals Read(const GameFolder& game, ProtoKind kind = ProtoKind::Items);

    // The original prototype `fileName`, or nothing for an item the game does not have.
    std::optional<QByteArray> Prototype(const QString& fileName) const;
    // The same with the name of the layer it comes from ("master.dat", "mods\\rpu.dat").
    struct NamedCopy {
        QByteArray bytes;
        QString layer;
    };
    std::optional<NamedCopy> PrototypeWithLayer(const QString& fileName) const;
    // An original message text (empty when missing), read as the session's item texts are.
    QByteArray Text(qint32 number) const { return m_texts.Text(number); }

    // Up to `count` bytes of the original of the game file `innerPath`, and its layer.
    std::optional<LayeredCopy> Copy(const QString& innerPath, qint64 count) const;

private:
    GameFolder m_game;
    std::shared_ptr<LayeredFiles> m_layers;
    std::shared_ptr<QSet<QString>> m_damaged;
    // Kept open for every original read, by layer.
    std::shared_ptr<QHash<int, std::shared_ptr<DatRecordReader>>> m_readers =
        std::make_shared<QHash<int, std::shared_ptr<DatRecordReader>>>();
    QString m_prototypeFolder; // in the archives: "proto\\items\\" ...
    MessageTexts m_texts = MessageTexts::OfMessageFile({});
};

// Missing: a catalogue's line with no prototype in any layer (or one that is no plain file
// name): the mod's fault, not a new item.
enum class ItemMark { Unchanged, Changed, New, Missing };

// An item against its original prototype (`original`, as GameOriginals::Prototype gives it):
// new when the game has none, changed when the prototype's bytes or its name or description
// differ from the original's, else unchanged. `bytes` empty: the item did not load (changed,
// unless it is new).
ItemMark MarkOf(const std::optional<QByteArray>& original, const QByteArray& bytes, const QByteArray& name,
                const QByteArray& description, const GameOriginals& originals);

// The marks of the items `fileNames` (catalogue rows, Missing where no layer holds the line's
// prototype) of the game `game`, named from
// the item-text cache `itemTextCache`: each loose prototype read from `protoItemsFolder`, one
// that is not loose is the archives' copy itself. `report` is called with each run of marks as
// they are worked out (the first row's index and the marks), so a window can show them as they
// come; it returns false to stop there. Uses nothing shared: meant for a worker thread. Throws
// IoError.
void WorkOutMarks(const GameFolder& game, const QString& protoItemsFolder, const QString& itemTextCache,
                  const QStringList& fileNames, const std::function<bool(int first, const QList<ItemMark>&)>& report);

// The marks of prototypes already read (a kind's sheet), in their order; Missing as above. Uses nothing shared:
// meant for a worker thread. Throws IoError.
QList<ItemMark> KindMarks(const GameFolder& game, ProtoKind kind, const QList<GameItem>& items);

// One field that differs from the original, in the item page's terms.
struct FieldChange {
    QString name;    // as export's columns name it ("name", "MinDamage")
    QString caption; // untranslated, as the JSON of changes gives it
    QString original;
    QString now;
    const ItemField* field = nullptr; // none for the name and the description
};

// The fields of the prototype's page (its kind's, KindFields.h), the name and the description
// that differ between the original and the prototype now (lists by their texts). A type that
// changed counts as every field changed.
QList<FieldChange> ChangedFields(const QByteArray& original, const QByteArray& originalName,
                                 const QByteArray& originalDescription, const QByteArray& now,
                                 const QByteArray& name, const QByteArray& description, const ItemLists& lists,
                                 ProtoKind kind = ProtoKind::Items);
// "Caption: original -> now" as the windows say it, the caption and a row of the program's own
// in the user's language.
QString ShownChangeLine(const FieldChange& change, const ItemLists& lists);

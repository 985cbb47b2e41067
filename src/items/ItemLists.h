#pragma once

#include "formats/TextCodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The ammunition table's two mappings behind the weapon's "Def. ammo" list.
struct AmmoRows {
    std::function<std::optional<int>(int ammoId)> rowOfId; // nothing: no row holds that number
    std::function<int(int row)> idOfRow;
    // The row named by the item text `message` (an ammo prototype's name), or nothing. Null
    // where the rows' names are not known by message.
    std::function<std::optional<int>(int message)> rowOfNameMessage{};
};

// The rows of every list, by the objectName of the item view's list, the ammunition table
// behind "Def. ammo", and the code page the game's texts (the rows read from its files, the
// items' names and descriptions) are decoded with.
class ItemLists {
public:
    // Replaces the rows of the list named `listName`.
    void SetRows(const QByteArray& listName, const QStringList& rows);
    QStringList Rows(QByteArrayView listName) const;
    // The row's text without blanks around it when it names that row alone (not empty, no
    // earlier row with the same text whatever the letter case and blanks), else an empty text.
    const QString& TextNamingRow(QByteArrayView listName, int row) const;
    // The first row whose text is `text` whatever the letter case and blanks around, or -1.
    int RowNamed(QByteArrayView listName, const QString& text) const;

    AmmoRows ammo;
    GameCodePage codePage;

private:
    struct List {
        QStringList rows;
        QHash<QString, int> firstRow; // by trimmed, case-folded text
        QStringList namingTexts;      // TextNamingRow of each row, worked out once
    };
    const List* Find(QByteArrayView listName) const;
    QHash<QByteArray, List> m_lists;
};

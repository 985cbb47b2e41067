#pragma once

#include "formats/TextCodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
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
//
// A row holds its source text, which is what every file names it by; the program's own rows
// (its built-in lists, "None") are shown in the user's language, the rows read from the game's
// files as they are.
class ItemLists {
public:
    // Replaces the rows of the list named `listName`; `ownRows` are the rows that are the
    // program's own texts, the others come from the game's files.
    void SetRows(const QByteArray& listName, const QStringList& rows, const QList<qsizetype>& ownRows = {});
    // Every row a program's own text.
    void SetOwnRows(const QByteArray& listName, const QStringList& rows);
    QStringList Rows(QByteArrayView listName) const;
    // The rows as a widget shows them.
    QStringList ShownRows(QByteArrayView listName) const;
    QString ShownRow(QByteArrayView listName, int row) const;
    // A cell's text (a row's naming text, or a number) as a widget shows it.
    QString ShownCell(QByteArrayView listName, const QString& text) const;
    // The row's text without blanks around it when it names that row alone (not empty, no
    // earlier row with the same text whatever the letter case and blanks), else an empty text.
    const QString& TextNamingRow(QByteArrayView listName, int row) const;
    // The first row whose text is `text` whatever the letter case and blanks around, or -1; a
    // text no row's source text is may be an own row's text in the user's language.
    int RowNamed(QByteArrayView listName, const QString& text) const;

    AmmoRows ammo;
    GameCodePage codePage;

private:
    struct List {
        QStringList rows;
        QHash<QString, int> firstRow; // by trimmed, case-folded text
        QStringList namingTexts;      // TextNamingRow of each row, worked out once
        QList<bool> own;              // by row: shown translated
    };
    const List* Find(QByteArrayView listName) const;
    QHash<QByteArray, List> m_lists;
};

/*
 * Extracts list rows from the game's message files and from two of its text files, ai.txt and
 * maps.txt. Message lists take fixed number ranges, except the calibers, which run until a text is
 * empty. The text files are scanned line by line into a map from number to name, which
 * RowsByNumber lays out so that the row index equals the number. Rows stay undecoded bytes;
 * decoding is left to the caller.
 */
#include "game/GameTextLists.h"

#include "formats/TextLines.h"

#include <QMap>

#include <optional>

namespace GameTextLists {
namespace {

const QByteArray None = QByteArrayLiteral("None");

// Both ends are included, and each number gives a row even when its text is empty, so later rows
// keep their positions.
QList<QByteArray> Messages(const MessageTexts& texts, int first, int last, int step = 1) {
    QList<QByteArray> rows;
    for (int n = first; n <= last; n += step)
        rows.append(texts.Text(n));
    return rows;
}

} // namespace

QList<QByteArray> Perks(const MessageTexts& perk) { return Messages(perk, 101, 219) << None; }

QList<QByteArray> FiringFrames(const MessageTexts& misc) {
    // Fifty messages in steps of 100 follow "None", so message 100 is row 1 and message 5000 is
    // row 50.
    return QList<QByteArray>{None} + Messages(misc, 100, 5000, 100);
}

QList<QByteArray> DamageTypes(const MessageTexts& proto) { return Messages(proto, 250, 256); }

QList<QByteArray> Materials(const MessageTexts& proto) { return Messages(proto, 100, 107); }

QList<QByteArray> BodyTypes(const MessageTexts& proto) { return Messages(proto, 400, 402); }

QList<QByteArray> KillTypes(const MessageTexts& proto) { return Messages(proto, 1450, 1468); }

QList<QByteArray> Calibers(const MessageTexts& proto) {
    QList<QByteArray> rows;
    // The first empty text ends the list: with 300 to 302 filled and 303 empty there are three
    // rows, whatever 304 holds.
    for (int n = 300;; ++n) {
        QByteArray text = proto.Text(n);
        if (text.isEmpty())
            return rows;
        rows.append(std::move(text));
    }
}

namespace {
// Rows by number from a map of them: a number no entry gives is an empty row.
QList<QByteArray> RowsByNumber(const QMap<int, QByteArray>& names) {
    QList<QByteArray> rows;
    // Keys 0 and 3 make four rows, with 1 and 2 empty. Keys must not be negative, which both
    // callers check; their upper limits keep one huge number from asking for a huge list.
    if (!names.isEmpty())
        rows.resize(names.lastKey() + 1);
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        rows[it.key()] = it.value();
    return rows;
}

// The value of a "key=value" line whose key is `key` (any letter case), or nothing.
std::optional<QByteArrayView> ValueOf(QByteArrayView line, QByteArrayView key) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0 || line.first(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return line.sliced(eq + 1).trimmed();
}
} // namespace

QList<QByteArray> AiPackets(const QByteArray& aiTxt) {
    QMap<int, QByteArray> names;
    QByteArray section;
    ForEachTextLine(aiTxt, [&](QByteArrayView text, QByteArrayView) {
        const QByteArrayView line = text.trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            // The section's title is kept as the name for the packet_num line that follows it.
            section = line.sliced(1, line.size() - 2).trimmed().toByteArray();
            return;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq < 0 || line.first(eq).trimmed() != "packet_num")
            return;
        bool ok = false;
        const int number = line.sliced(eq + 1).trimmed().toInt(&ok);
        // The first section to claim a number keeps it; later ones are ignored.
        if (ok && number >= 0 && number <= MaxAiPacket && !names.contains(number))
            names.insert(number, section);
    });
    return RowsByNumber(names);
}

QList<QByteArray> MapNames(const QByteArray& mapsTxt) {
    QMap<int, QByteArray> names;
    int number = -1; // of the section the lines are in; -1: none
    ForEachTextLine(mapsTxt, [&](QByteArrayView text, QByteArrayView) {
        QByteArrayView line = text.trimmed();
        // Comments are cut before the bracket test, so "[Map 3] ; text" still counts as a section.
        if (const qsizetype comment = line.indexOf(';'); comment >= 0)
            line = line.first(comment).trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            const QByteArrayView section = line.sliced(1, line.size() - 2).trimmed();
            bool ok = false;
            // "[Map 012]" gives 12, while "[Map]" is too short and gives -1.
            number = section.size() > 3 && section.first(3).compare("map", Qt::CaseInsensitive) == 0
                         ? section.sliced(3).trimmed().toInt(&ok)
                         : -1;
            // toInt returns 0 on failure, so without testing `ok` a section like "[Map x]" would
            // pass for map 0.
            if (!ok || number < 0 || number > MaxMap)
                number = -1;
            return;
        }
        if (const auto name = ValueOf(line, "map_name"); name && number >= 0 && !names.contains(number))
            names.insert(number, name->toByteArray());
    });
    return RowsByNumber(names);
}

} // namespace GameTextLists

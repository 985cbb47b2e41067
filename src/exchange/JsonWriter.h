#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The one way this program writes JSON (export, `changes`, `dump`): UTF-8, keys in the order
// given, LF line ends. A top-level array has each of its elements on a line of its own,
// everything within an element on that line ("key": value, ...); a top-level object has each
// of its members on a line of its own. Values are strings, numbers already in decimal, or null.
class JsonWriter {
public:
    void BeginArray();
    void EndArray();
    void BeginObject();
    void EndObject();
    void Key(const QString& key);
    void String(const QString& text);
    void Number(const QString& digits);
    void Null();

    void Reserve(qsizetype bytes) { m_out.reserve(bytes); }
    // The text, with a line end after the top-level value.
    QByteArray Take();

private:
    void BeforeValue();

    struct Level {
        bool object;
        bool empty = true;
    };
    QList<Level> m_levels;
    bool m_afterKey = false;
    QByteArray m_out;
};

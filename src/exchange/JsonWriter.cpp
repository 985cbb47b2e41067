/*
 * Builds JSON text in one buffer, with a stack of open arrays and objects deciding the separators.
 * A value calls BeforeValue for its comma or line break, except after Key, which has already
 * written them. Each Begin needs its matching End, and Key needs an open object.
 */
#include "exchange/JsonWriter.h"

#include <utility>

namespace {

void AppendString(QByteArray& out, const QString& text) {
    out += '"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"')
            out += "\\\"";
        else if (u == u'\\')
            out += "\\\\";
        else if (u == u'\n')
            out += "\\n";
        else if (u == u'\r')
            out += "\\r";
        else if (u == u'\t')
            out += "\\t";
        else if (u < 0x20)
            out += "\\u00" + QByteArray::number(int(u), 16).rightJustified(2, '0');
        else
            out += QString(c).toUtf8();
    }
    out += '"';
}

} // namespace

void JsonWriter::BeforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.isEmpty())
        return;
    Level& level = m_levels.last();
    // With one level open, this is an element of the top-level array and gets its own line.
    if (m_levels.size() == 1)
        m_out += level.empty ? "\n  " : ",\n  ";
    else if (!level.empty)
        m_out += ", ";
    level.empty = false;
}

void JsonWriter::BeginArray() {
    // Must come before the new level is added, so that the comma belongs to the parent.
    BeforeValue();
    m_out += '[';
    m_levels.append(Level{false});
}

void JsonWriter::EndArray() {
    const Level level = m_levels.takeLast();
    // The level is already removed, so an empty stack means the top-level array closed; an empty
    // one stays [].
    if (m_levels.isEmpty() && !level.empty)
        m_out += '\n';
    m_out += ']';
}

void JsonWriter::BeginObject() {
    BeforeValue();
    m_out += '{';
    m_levels.append(Level{true});
}

void JsonWriter::EndObject() {
    const Level level = m_levels.takeLast();
    if (m_levels.isEmpty() && !level.empty)
        m_out += '\n';
    m_out += '}';
}

void JsonWriter::Key(const QString& key) {
    Level& level = m_levels.last();
    if (m_levels.size() == 1)
        m_out += level.empty ? "\n  " : ",\n  ";
    else if (!level.empty)
        m_out += ", ";
    level.empty = false;
    AppendString(m_out, key);
    m_out += ": ";
    m_afterKey = true;
}

void JsonWriter::String(const QString& text) {
    BeforeValue();
    AppendString(m_out, text);
}

void JsonWriter::Number(const QString& digits) {
    BeforeValue();
    // Written unquoted and unchecked, so the caller must pass a valid JSON number.
    m_out += digits.toLatin1();
}

void JsonWriter::Null() {
    BeforeValue();
    m_out += "null";
}

QByteArray JsonWriter::Take() {
    m_out += '\n';
    return std::exchange(m_out, {});
}

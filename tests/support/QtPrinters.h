/*
 * Prints Qt strings between quotes when an assertion fails, QString as UTF-8 and QByteArray with
 * unprintable bytes escaped.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Readable failure output for Qt's strings in GoogleTest.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"';
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // A backslash falls through to \x5C, so real data cannot be mistaken for an escape.
        if (u >= 0x20 && u < 0x7F && c != '\\')
            *out << c;
        else if (c == '\r')
            *out << "\\r";
        else if (c == '\n')
            *out << "\\n";
        else {
            static const char hex[] = "0123456789ABCDEF";
            *out << "\\x" << hex[u >> 4] << hex[u & 15];
        }
    }
    *out << '"';
}

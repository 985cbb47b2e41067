#include "formats/TextLines.h"

#include <gtest/gtest.h>

namespace {

// Each line's text and its own line end, so that lines written back are the bytes read.
TEST(TextLinesTest, EachLineKeepsItsOwnLineEnd) {
    const struct {
        QByteArray data;
        QList<QPair<QByteArray, QByteArray>> lines;
    } cases[] = {
        {"", {}},
        {"a", {{"a", ""}}},
        {"a\r\nb\nc", {{"a", "\r\n"}, {"b", "\n"}, {"c", ""}}},
        {"a\n", {{"a", "\n"}}},               // a last line end starts no other line
        {"\r\n\r\n", {{"", "\r\n"}, {"", "\r\n"}}},
        {"a\rb\r\r\n", {{"a\rb\r", "\r\n"}}}, // a CR alone stays in the text; one CR goes with the LF
    };
    for (const auto& c : cases) {
        QList<QPair<QByteArray, QByteArray>> split;
        for (const TextLine& line : SplitTextLines(c.data))
            split.append({line.text, line.ending});
        EXPECT_EQ(split, c.lines) << c.data.toStdString();
        QByteArray rejoined;
        ForEachTextLine(c.data, [&rejoined](QByteArrayView text, QByteArrayView ending) {
            rejoined += text;
            rejoined += ending;
        });
        EXPECT_EQ(rejoined, c.data);
    }
}

} // namespace

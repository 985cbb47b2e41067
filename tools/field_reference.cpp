// Prints the README's field reference, to paste between its markers: field_reference
#include "items/FieldReference.h"

#include <cstdio>

int main() {
    const QByteArray text = FieldReferenceMarkdown().toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return std::ferror(stdout) ? 1 : 0;
}

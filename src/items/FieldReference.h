#pragma once

#include <QString>

// The README's field reference: for every prototype kind a Markdown table of its fields as the
// field tables hold them (offset, size, the bits of a word, the column name, what it means),
// one row a field in the order of the bytes; a field of several subtypes (a scenery's
// Destination) is one row naming them. tools/field_reference prints it, and a test checks that
// the README holds it as it is.
QString FieldReferenceMarkdown();

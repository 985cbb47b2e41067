// Any bytes as an item prototype: the load refuses them cleanly (a QuillonError) or shows them;
// then retyping every box with what it shows and saving gives back the same bytes, and so does
// a save with nothing changed.
#include "items/ItemFields.h"
#include "items/ItemPrototype.h"
#include "items/ItemPrototypeSave.h"
#include "platform/Errors.h"
#include "platform/UiServices.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
struct NoMessages : MessageSink {
    void ShowMessage(const QString&) override { std::abort(); } // no link here to tell of
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = dir.filePath(QStringLiteral("00000001.pro"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
            std::abort();
    }
    const AmmoRows ammo{[](int id) { return id == 14 ? std::optional<int>(0) : std::nullopt; }, [](int) { return 14; }};

    ItemPrototype item;
    try {
        item = ReadItemPrototype(path);
        for (const ItemField* field : ItemViewFields())
            if (IsFieldOfType(*field, item.TypeCode()) && field->kind == FieldKind::List)
                ListRow(*field, item.bytes, ammo);
    } catch (const QuillonError&) {
        return 0; // refused: nothing on view, nothing to save
    }
    if (item.bytes != input)
        std::abort();

    QByteArray saved = item.bytes;
    for (const ItemField* field : ItemViewFields())
        if (IsFieldOfType(*field, item.TypeCode()) && field->kind == FieldKind::Number)
            StoreBoxText(*field, saved, BoxText(*field, saved));
    if (saved != input)
        std::abort();
    NoMessages messages;
    if (SaveItemPrototype(dir.path(), path, item.bytes, saved, QStringLiteral("0"), messages) != input)
        std::abort();
    if (ReadItemPrototype(path).bytes != input)
        std::abort();
    return 0;
}

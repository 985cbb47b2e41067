// Treats the input as a DAT archive: walks its directory and extracts every entry it names, then
// unpacks it whole as `quillon unpack` does.
// Any outcome but a clean result or a QuillonError (crash, hang, leak, sanitizer report) is a bug.

#include "formats/DatDirectory.h"
#include "game/ModArchive.h"
#include "game/unpack.h"
#include "platform/Errors.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

class SilentMessages : public MessageSink {
public:
    void ShowMessage(const QString&) override {}
};

struct Workspace {
    QTemporaryDir folder;
    QString archive = folder.filePath(QStringLiteral("input.dat"));
    QString output = folder.filePath(QStringLiteral("out"));
};

// Enough entries to reach every kind of record; more only slows the run.
constexpr int MaxEntriesPerInput = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Workspace workspace;
    {
        QFile file(workspace.archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            return 0;
    }
    // The same path rewritten with the same size may keep its stamp within one clock tick.
    ForgetDatDirectories();
    QDir(workspace.output).removeRecursively();
    QDir().mkpath(workspace.output);

    SilentMessages messages;
    try {
        const QList<TDanePliku> entries = ListDatEntries(workspace.archive);
        int extracted = 0;
        for (const TDanePliku& entry : entries) {
            if (++extracted > MaxEntriesPerInput)
                break;
            try {
                if (FindDatEntry(workspace.archive, entry.Name.toUpper()))
                    ExtractDatEntry(workspace.archive, entry.Name, QString::number(FoundEntry.UnpackedSize),
                                    QString::number(FoundEntry.PackedSize), QString::number(FoundEntry.Offset),
                                    FoundEntry.EntryType, workspace.output + QLatin1Char('/'), messages);
            } catch (const QuillonError&) {
            }
        }
    } catch (const QuillonError&) {
    }
    try {
        UnpackArchive(workspace.archive, workspace.output + QStringLiteral("/unpacked"));
    } catch (const QuillonError&) {
    }
    return 0;
}

/*
 * Writes game files into the loose layer, copy on write. Both writers first call
 * RefuseHiddenWrite, then take the starting bytes from LayerFileOf, and end in WriteOver, which
 * skips the write when the new bytes equal the starting ones. The callers hold the folder lock
 * across these steps, since the comparison is only as good as the bytes read before it.
 */
#include "game/LayerWrite.h"

#include "formats/TextLines.h"
#include "game/GameFolder.h"
#include "game/LayeredFiles.h"
#include "game/unpack.h"
#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFileInfo>

void RefuseHiddenWrite(const GameFolder& game, const QString& relativeFolder, const QString& fileName,
                       MessageSink& messages) {
    // Index 0 is the highest layer, so a loose layer there has nothing above it and the search is
    // spared.
    const std::shared_ptr<LayeredFiles> layers = game.Layers();
    if (layers->Order().LooseLayer() == 0)
        return;
    const auto above = layers->FindAboveLoose(relativeFolder + fileName, game.codePage, *game.damagedArchives,
                                              [&messages](const QString& text) { messages.ShowMessage(text); });
    if (above)
        throw HiddenWriteError(Msg::Text(Msg::HiddenWrite)
                                   .arg(layers->Order().Layers()[above->layer].name, relativeFolder + fileName,
                                        layers->LooseLayerName()),
                               above->layer, relativeFolder + fileName);
}

// The parts are joined with nothing between them, so `archiveFolder` must end in a backslash.
QString LayerPathOf(const GameFolder& game, const QString& archiveFolder, const QString& name) {
    return game.Path(QStringLiteral("\\data\\") + archiveFolder + name);
}

LayerFile LayerFileOf(const GameFolder& game, const QString& archiveFolder, const QString& name,
                      MessageSink& messages) {
    LayerFile file;
    file.path = LayerPathOf(game, archiveFolder, name);
    if (QFileInfo(file.path).isFile()) {
        file.inLayer = true;
        file.bytes = ReadWholeFileOrThrow(file.path);
        return file;
    }
    // Asked only when the layer has no file of its own. If no lower layer has one either, `bytes`
    // stays empty, which differs from a file of zero length.
    if (auto below = ReadLowerCopy(game, archiveFolder, name, WholeGameFile, messages))
        file.bytes = std::move(below->bytes);
    return file;
}

namespace {

// `bytes` into the layer's file `before` names, unless they are what it starts from already.
bool WriteOver(const GameFolder& game, const LayerFile& before, const QByteArray& bytes) {
    // Absent bytes equal no array, so a file that no layer holds is created even when its new
    // content is empty.
    if (before.bytes == bytes)
        return false;
    if (!before.inLayer)
        QDir().mkpath(QFileInfo(before.path).path()); // a failure shows in the write itself
    WriteFileAtomically(before.path, bytes, {NativePath(game.WriteWithin()), true});
    return true;
}

} // namespace

bool WriteLayerFile(const GameFolder& game, const QString& archiveFolder, const QString& name,
                    const QByteArray& bytes, MessageSink& messages) {
    RefuseHiddenWrite(game, archiveFolder, name, messages);
    return WriteOver(game, LayerFileOf(game, archiveFolder, name, messages), bytes);
}

bool WriteGameMessageTexts(const GameFolder& game, const QString& name, const QList<MessageText>& texts,
                           MessageSink& messages) {
    // Without texts there is nothing to change, so not even a hidden file is refused.
    if (texts.isEmpty())
        return false;
    const QString folder = game.ArchivedTextFolder();
    RefuseHiddenWrite(game, folder, name, messages);
    const LayerFile before = LayerFileOf(game, folder, name, messages);
    // Where no layer has the message file, the texts go into an empty one.
    return WriteOver(game, before, WithMessageTexts(before.bytes.value_or(QByteArray()), texts));
}

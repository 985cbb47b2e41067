#include "formats/DatDirectory.h"
#include "formats/FrmPicture.h"
#include "formats/ListFile.h"
#include "game/CatalogueThumbnails.h"
#include "game/GameItems.h"
#include "game/unpack.h"
#include "support/FrmBuilder.h"
#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <QDir>

#include <memory>

#include <benchmark/benchmark.h>

// Targets: a 215 x 147 preview decoded in at most 1 ms. The picture grid of the real data's
// 3,891 tiles: the first screen of pictures (21 cells) at most 200 ms from nothing kept, every
// picture at most 2 s, and the kept pictures at most 32 MB.

namespace {

quint8 Pattern(int x, int y) {
    return quint8((x * 7 + y * 13) % 256);
}

void BM_DecodeItemPreviewFromMemory(benchmark::State& state) {
    const QByteArray frm = FrmBuilder(215, 147).Fill(Pattern).Bytes();
    QImage preview = NewPreviewImage(PreviewSize(PicturePreview::Inventory));
    for (auto _ : state) {
        DrawFrmFrame(preview, frm);
        benchmark::DoNotOptimize(preview.constBits());
    }
}
BENCHMARK(BM_DecodeItemPreviewFromMemory)->Unit(benchmark::kMicrosecond);

// The whole draw as the window does it: attributes, open, read, decode.
void BM_DrawItemPreviewFromFile(benchmark::State& state) {
    TempFolder dir;
    const QString path = FrmBuilder(215, 147).Fill(Pattern).WriteTo(dir.File(QStringLiteral("item.frm")));
    QImage preview = NewPreviewImage(PreviewSize(PicturePreview::Inventory));
    for (auto _ : state) {
        DrawFrmPreview(preview, path);
        benchmark::DoNotOptimize(preview.constBits());
    }
}
BENCHMARK(BM_DrawItemPreviewFromFile)->Unit(benchmark::kMicrosecond);

// A frame far larger than the preview costs no more than the preview: only the visible part is
// read and drawn.
void BM_DrawHugeFrameFromFile(benchmark::State& state) {
    TempFolder dir;
    const QString path = FrmBuilder(4000, 3000).Fill(Pattern).WriteTo(dir.File(QStringLiteral("huge.frm")));
    QImage preview = NewPreviewImage(PreviewSize(PicturePreview::Inventory));
    for (auto _ : state) {
        DrawFrmPreview(preview, path);
        benchmark::DoNotOptimize(preview.constBits());
    }
}
BENCHMARK(BM_DrawHugeFrameFromFile)->Unit(benchmark::kMicrosecond);

// The real tiles' prototypes (as the grid's rows hold them) and their art list.
struct RealTiles {
    GameFolder game;
    QStringList names;
    QList<QByteArray> prototypes;
};

const RealTiles* Tiles() {
    static const std::unique_ptr<RealTiles> tiles = [] {
        auto loaded = std::make_unique<RealTiles>();
        if (!QDir(QStringLiteral(QUILLON_REALDATA_DIR)).exists())
            return std::unique_ptr<RealTiles>();
        loaded->game.directory = QStringLiteral(QUILLON_REALDATA_DIR);
        RecordingUiServices ui;
        const auto list = ReadGameFile(loaded->game, QStringLiteral("proto\\tiles\\"), QStringLiteral("tiles.lst"), ui);
        for (const QByteArray& line : ListLinesOf(list.value_or(QByteArray()), ListedNameLength)) {
            loaded->names.append(QString::fromLatin1(line));
            loaded->prototypes.append(
                ReadGameFile(loaded->game, QStringLiteral("proto\\tiles\\"), loaded->names.last(), ui).value_or(QByteArray()));
        }
        return loaded;
    }();
    return tiles.get();
}

// From nothing kept: the art list read, then `state.range(0)` rows' pictures, rows taken from
// the end of the list, where the tiles' own pictures are.
void BM_RealTilesPictures(benchmark::State& state) {
    const RealTiles* tiles = Tiles();
    if (!tiles) {
        state.SkipWithError("no real game data");
        return;
    }
    const int count = int(qMin<qsizetype>(state.range(0), tiles->names.size()));
    qint64 held = 0;
    for (auto _ : state) {
        ThumbnailCache cache;
        RecordingUiServices ui;
        QStringList art;
        for (const QByteArray& line : ListLinesOf(
                 ReadGameFile(tiles->game, QStringLiteral("art\\tiles\\"), QStringLiteral("tiles.lst"), ui).value_or(QByteArray())))
            art.append(QString::fromLatin1(line));
        for (int i = 0; i < count; ++i) {
            const qsizetype row = tiles->names.size() - count + i;
            benchmark::DoNotOptimize(CatalogueThumbnail(cache, tiles->game, ProtoKind::Tiles, tiles->names[row],
                                                        tiles->prototypes[row], art, {64, 48}));
        }
        held = cache.BytesHeld();
    }
    state.counters["kept_MB"] = double(held) / (1 << 20);
}
BENCHMARK(BM_RealTilesPictures)->Arg(21)->Arg(3891)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();

#include "formats/FrmPicture.h"
#include "support/FrmBuilder.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

// Target: a 215 x 147 preview decoded in at most 1 ms.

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

} // namespace

BENCHMARK_MAIN();

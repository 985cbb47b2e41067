#include "formats/FrmPicture.h"
#include "platform/Errors.h"

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

// Input: the bytes of an FRM file, drawn into both preview sizes, into an object's picture at
// its offsets and as the catalogue's thumbnails. A clear IoError is a fine outcome; a crash, a
// sanitizer report, a hang or an allocation beyond the bounded picture is not.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const PicturePreview which : {PicturePreview::Inventory, PicturePreview::MaleWorn}) {
        QImage preview = NewPreviewImage(PreviewSize(which));
        try {
            DrawFrmFrame(preview, bytes);
        } catch (const IoError&) {
        }
    }
    QImage object = NewPreviewImage(QSize(220, 160));
    try {
        DrawFrmFrame(object, bytes, FramePlacement::AtOffsets);
    } catch (const IoError&) {
    }
    for (const QSize box : {QSize(64, 48), QSize(1, 1)}) {
        const QImage thumbnail = FrmThumbnail(bytes, box);
        if (thumbnail.width() > 1024 || thumbnail.height() > 1024)
            __builtin_trap();
    }
    return 0;
}

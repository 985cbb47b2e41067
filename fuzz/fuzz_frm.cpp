#include "formats/FrmPicture.h"
#include "platform/Errors.h"

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

// Input: the bytes of an FRM file, drawn into both preview sizes. A clear IoError is a fine
// outcome; a crash, a sanitizer report or a hang is not.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const PicturePreview which : {PicturePreview::Inventory, PicturePreview::MaleWorn}) {
        QImage preview = NewPreviewImage(PreviewSize(which));
        try {
            DrawFrmFrame(preview, bytes);
        } catch (const IoError&) {
        }
    }
    return 0;
}

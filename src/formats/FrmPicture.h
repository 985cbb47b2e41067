#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <array>

// The item previews: the first frame of an FRM picture drawn pixel for pixel, without scaling,
// centred in a fixed-size image with the built-in colour table. The window code reads the
// picture's bytes through the game's load order (nothing is copied out), then draws them:
//
//     name = PictureFileName(which, rowText)
//     name empty, or no layer holds it: DrawNotFoundPreview(image)
//     else: DrawFrmFrame(image, the picture's bytes)

// The four previews, numbered as the window numbers its images.
enum class PicturePreview { Inventory = 1, Ground = 2, MaleWorn = 3, FemaleWorn = 4 };

QSize PreviewSize(PicturePreview which);
// Game folder below "\data\" holding the pictures of a preview: "art\inven\", "art\items\" or
// "art\critters\" (Windows separators, as the archives name their entries).
QString PictureFolder(PicturePreview which);
// The picture file of a list row: the row text without trailing blanks for the inventory and
// ground lists, the first six characters + "aa.frm" for the worn lists ("hapowr,21,1" gives
// "hapowraa.frm"). Empty when the row text is: no row selected, nothing to extract.
QString PictureFileName(PicturePreview which, const QString& rowText);

struct PaletteEntry {
    quint8 red;
    quint8 green;
    quint8 blue;
};
// The built-in colour table, indexes 0-231. Entry 0 is also the background of every preview,
// so pixels of index 0 blend into it; there is no other transparency.
extern const std::array<PaletteEntry, 232> PreviewPalette;
// The colour drawn for a pixel byte. 232-255 have no entry; we draw them in the background
// colour (entry 0), like index 0, rather than invent colours the table does not give.
QRgb PreviewColour(int index);

// Where the preview reads an FRM file (big-endian sizes of the first frame, then its pixels).
namespace FrmLayout {
inline constexpr int FrameWidthOffset = 62;
inline constexpr int FrameHeightOffset = 64;
inline constexpr int PixelsOffset = 74;
} // namespace FrmLayout

// A preview image of the given size in the background colour.
QImage NewPreviewImage(QSize size);

// The whole image in the background colour with "FRM file not found" at x = 66, y = 62 (its
// top-left corner), in the default font. Needs a QGuiApplication for the font.
void DrawNotFoundPreview(QImage& preview);

// Draws the picture file at `picturePath` (native; trailing blanks are removed) into `preview`.
// An empty path, a missing file or a folder gives the not-found preview. Sets the file to
// archive alone first. A file too short for its header throws IoError "Read beyond end of
// file" and leaves the preview as it was; one too short for its pixels draws the pixels it
// holds and then throws the same. Open and read failures throw the texts of ReadProtoField.
void DrawFrmPreview(QImage& preview, const QString& picturePath);

// How a frame sits in the picture: centred (the item previews), or centred and then moved by
// the first direction's shift and the frame's own offset, as the game moves an object's
// picture off its place on the map.
enum class FramePlacement { Centred, AtOffsets };

// The same for FRM file bytes already in memory; AtOffsets draws the first frame of the first
// direction wherever the direction table puts it.
void DrawFrmFrame(QImage& preview, const QByteArray& frmBytes, FramePlacement placement = FramePlacement::Centred);

// The first frame whole, index 0 transparent, scaled down to fit `box` when larger (never up);
// a frame larger than 1024 pixels either way is cut around its centre first. A null image for
// a file too short for its header or a frame without pixels; a truncated frame shows the rows
// it holds.
QImage FrmThumbnail(const QByteArray& frmBytes, QSize box);

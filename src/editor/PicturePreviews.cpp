#include "editor/PicturePreviews.h"

#include "editor/TForm_Main.h"
#include "formats/FrmPicture.h"
#include "game/ObjectArt.h"
#include "game/unpack.h"
#include "platform/Errors.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>

std::optional<QByteArray> GamePicture(TForm_Main& window, const QString& folder, const QString& fileName,
                                      bool critterArchive) {
    QString name = fileName;
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    if (name.isEmpty() || !IsPlainFileName(name))
        return std::nullopt;
    auto bytes = ReadGamePicture(SessionGame(), folder, name, window.Messages());
    if (!bytes)
        throw FatalError(Msg::Text(critterArchive ? Msg::CannotUnpackFromCritter : Msg::CannotUnpackFromMaster)
                             .arg(folder + name));
    return bytes;
}

QComboBox* PictureList(TForm_Main& window, int which) {
    if (which < 1 || which > 4)
        return nullptr;
    Ui::TForm_Main& ui = window.Form();
    QComboBox* const lists[] = {ui.ComboBoxInventoryFrame, ui.ComboBoxGroundFrame, ui.ComboBox1, ui.ComboBox2};
    return lists[which - 1];
}

void DrawItemPicture(TForm_Main& window, int which) {
    QComboBox* const list = PictureList(window, which);
    if (!list)
        return;
    Ui::TForm_Main& ui = window.Form();
    const auto preview = static_cast<PicturePreview>(which);
    QLabel* const images[] = {ui.Image1, ui.Image2, ui.Image3, ui.Image4};
    QLabel* image = images[which - 1];

    // No row chosen (an empty list, a number past its end, every new armor's worn pictures):
    // nothing to look for in the archives, the not-found preview.
    // A row that is no plain file name ("..\..\home\user\file") would lead outside the picture
    // folder: the not-found preview, and nothing is extracted, read or changed for it.
    const QString fileName = PictureFileName(preview, list->currentText());
    std::optional<QByteArray> bytes;
    try {
        bytes = GamePicture(window, PictureFolder(preview), fileName,
                            preview == PicturePreview::MaleWorn || preview == PicturePreview::FemaleWorn);
    } catch (const FatalError& e) {
        // A picture no layer holds is no reason to end the program and lose the pending edit:
        // its message, and the not-found preview.
        window.Messages().ShowMessage(e.Text());
    }
    QImage picture = NewPreviewImage(PreviewSize(preview));
    try {
        if (bytes)
            DrawFrmFrame(picture, *bytes);
        else
            DrawNotFoundPreview(picture);
    } catch (...) {
        image->setPixmap(QPixmap::fromImage(picture)); // what was drawn before the damage stays
        throw;
    }
    image->setPixmap(QPixmap::fromImage(picture));
}

#include "editor/PicturePreviews.h"

#include "editor/TForm_Main.h"
#include "formats/FrmPicture.h"
#include "game/unpack.h"
#include "platform/Errors.h"
#include "platform/GamePath.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

QString GamePicturePath(TForm_Main& window, const QString& folder, const QString& fileName, bool critterArchive) {
    if (!IsPlainFileName(fileName))
        return {};
    const QString relative = QStringLiteral("\\data\\") + folder + fileName;
    const GameFolder game = SessionGame();
    const QString path = game.Path(relative);
    if (QFileInfo::exists(path))
        return path;
    if (critterArchive)
        ExtractFromCritterArchive(game, game.LooseBase(), folder, fileName, window.Messages());
    else
        ExtractFromGameArchives(game, game.LooseBase(), folder, fileName, window.Messages());
    return game.Path(relative);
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
    QString path;
    try {
        path = GamePicturePath(window, PictureFolder(preview), fileName,
                               preview == PicturePreview::MaleWorn || preview == PicturePreview::FemaleWorn);
    } catch (const FatalError& e) {
        // A picture no archive holds is no reason to end the program and lose the pending edit:
        // its message, and the not-found preview.
        window.Messages().ShowMessage(e.Text());
    }
    QImage picture = NewPreviewImage(PreviewSize(preview));
    try {
        DrawFrmPreview(picture, path);
    } catch (...) {
        image->setPixmap(QPixmap::fromImage(picture)); // what was drawn before the damage stays
        throw;
    }
    image->setPixmap(QPixmap::fromImage(picture));
}

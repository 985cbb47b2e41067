/*
 * Rebuilds the perk, pro_misc and proto caches and refills the combo boxes that show their texts.
 * BuildMessageLists takes the three message files one after another: FreshCache makes the cache
 * and hands on its path, GameTextLists reads raw rows out of it, and FillGameList decodes them
 * into the widget. A missing message file skips only its own block.
 */
#include "editor/MessageLists.h"

#include "formats/TextCodec.h"
#include "game/GameTextLists.h"
#include "game/MessageCache.h"
#include "platform/FileAttributes.h"
#include "platform/GamePath.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"

#include <QFileInfo>
#include <QStringList>

#include <optional>

namespace {


// The message file made writable, its cache built anew; returns the cache's path, or nothing
// when the message file does not exist (its lists then keep what they show).
std::optional<QString> FreshCache(const char* baseName) {
    const QString message = SessionGameText(QLatin1String(baseName) + QStringLiteral(".msg"));
    if (!QFileInfo::exists(message))
        return std::nullopt;
    const QString cache = SessionGameText(QLatin1String(baseName) + QStringLiteral(".ini"));
    FileAttributes::SetArchiveAlone(message);
    BuildMessageCache(message, cache);
    return cache;
}

} // namespace

void FillGameList(QComboBox* list, const QList<QByteArray>& rows) {
    QStringList texts;
    texts.reserve(rows.size());
    for (const QByteArray& row : rows)
        texts.append(DecodeGameText(row));
    // The chosen row goes with the old rows, so whoever needs a particular row chosen must set it
    // again afterwards.
    list->clear();
    list->addItems(texts);
}

void BuildMessageLists(Ui::TForm_Main& form) {
    if (const auto perk = FreshCache("perk")) {
        const QList<QByteArray> perks = GameTextLists::Perks(*perk);
        for (QComboBox* list : {form.ComboBox_Perk, form.ComboBox_Armor_Perk, form.ComboBox_WD_effect})
            FillGameList(list, perks);
    }
    if (const auto misc = FreshCache("pro_misc"))
        FillGameList(form.ComboBoxFiringFrame, GameTextLists::FiringFrames(*misc));
    if (const auto proto = FreshCache("proto")) {
        FillGameList(form.ComboBoxDmgType, GameTextLists::DamageTypes(*proto));
        FillGameList(form.ComboBox_Material_Type, GameTextLists::Materials(*proto));
        // Read once for both caliber lists, so they hold the same rows in the same order.
        const QList<QByteArray> calibers = GameTextLists::Calibers(*proto);
        FillGameList(form.ComboBoxAmmoType, calibers);
        FillGameList(form.ComboBoxCaliberType, calibers);
    }
}

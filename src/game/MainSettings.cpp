#include "game/MainSettings.h"

#include "platform/IniProfile.h"

QString MainSetting(const QString& config, const char* key, const QByteArray& defaultValue) {
    const QByteArray value = IniProfile::ReadString(config, QByteArray(MainSection), QByteArray(key), defaultValue);
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && blank(value[begin]))
        ++begin;
    while (end > begin && blank(value[end - 1]))
        --end;
    return QString::fromUtf8(value.mid(begin, end - begin));
}

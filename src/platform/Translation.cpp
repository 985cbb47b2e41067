#include "platform/Translation.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace {

const QString Folder = QStringLiteral(":/translations");
const QString Prefix = QStringLiteral("quillon_");

std::unique_ptr<QTranslator>& Installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

bool Untranslated(const QLocale& locale) {
    if (locale.language() == QLocale::C)
        return true;
    // The system's own list (LANGUAGE) may begin with "C" where the locale has a language.
    const QStringList languages = locale.uiLanguages();
    if (languages.isEmpty())
        return false;
    const QString first = languages.front().section(QLatin1Char('.'), 0, 0);
    return first == QLatin1String("C") || first == QLatin1String("POSIX");
}

} // namespace

bool InstallTranslation(const QLocale& locale) {
    if (Installed()) {
        QCoreApplication::removeTranslator(Installed().get());
        Installed().reset();
    }
    if (Untranslated(locale))
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("quillon"), QStringLiteral("_"), Folder) &&
        !translator->load(Prefix + QStringLiteral("en"), Folder))
        return false;
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    Installed() = std::move(translator);
    return true;
}

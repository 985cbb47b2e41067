// The translations against the source texts as they stand: every Polish text of Messages.h,
// the built-in lists and the window layouts has its English translation, and no translation
// loses or adds a %1 that the code fills in.
#include "game/BuiltInLists.h"
#include "platform/Messages.h"
#include "platform/Translation.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

struct SourceText {
    QString context;
    QString text;
};

QString SourceFile(const QString& relative) {
    QFile file(QStringLiteral(QUILLON_SOURCE_DIR "/") + relative);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return QString::fromUtf8(file.readAll());
}

// A C string literal's text: the escapes Messages.h uses.
QString Unescaped(const QString& literal) {
    QString text;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal[i] != QLatin1Char('\\') || i + 1 == literal.size()) {
            text += literal[i];
            continue;
        }
        const QChar next = literal[++i];
        text += next == QLatin1Char('n') ? QChar(u'\n') : next == QLatin1Char('t') ? QChar(u'\t') : next;
    }
    return text;
}

// Every text Messages.h marks, its pieces joined as the compiler joins them.
QList<SourceText> MessageTexts() {
    static const QRegularExpression marked(
        QStringLiteral(R"re(QT_TRANSLATE_NOOP\(\s*"Quillon",((?:\s*"(?:[^"\\]|\\.)*")+)\s*\))re"));
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QList<SourceText> texts;
    for (const QRegularExpressionMatch& m : marked.globalMatch(SourceFile(QStringLiteral("src/platform/Messages.h")))) {
        QString text;
        for (const QRegularExpressionMatch& p : piece.globalMatch(m.captured(1)))
            text += Unescaped(p.captured(1));
        texts.append({QString::fromUtf8(Msg::Context), text});
    }
    return texts;
}

QList<SourceText> SoundTexts() {
    QList<SourceText> texts;
    for (const char* row : BuiltInLists::SoundRows)
        texts.append({QString::fromUtf8(Msg::Context), QString::fromUtf8(row)});
    return texts;
}

// The translatable strings of every window layout, in the context of its class as uic names it.
QList<SourceText> LayoutTexts() {
    QList<SourceText> texts;
    const QDir folder(QStringLiteral(QUILLON_SOURCE_DIR "/resources"));
    for (const QString& name : folder.entryList({QStringLiteral("*.ui")}, QDir::Files)) {
        QXmlStreamReader xml(SourceFile(QStringLiteral("resources/") + name));
        QString context;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("class") && context.isEmpty())
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("string") &&
                     xml.attributes().value(QLatin1String("notr")) != QLatin1String("true"))
                texts.append({context, xml.readElementText()});
        }
        EXPECT_FALSE(xml.hasError()) << name.toStdString() << ": " << xml.errorString().toStdString();
    }
    return texts;
}

QList<SourceText> AllSourceTexts() { return MessageTexts() + SoundTexts() + LayoutTexts(); }

bool Polish(const QString& text) {
    static const QRegularExpression letters(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));
    // Words of the source texts that hold no Polish letter.
    static const QRegularExpression words(
        QStringLiteral("\\b(brakuje|pliku|nie|nazwe|wypakowac|filtr|pistolet|karabin|granat|pastuch|elektryczny|"
                       "obcych|gaussa|plazmowy|laserowy|pulsacyjny|strzelba|obrzyn|rozpruwacz|szpon|kastet|flara|"
                       "muszkiet|samorodek)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return text.contains(letters) || text.contains(words);
}

QList<QString> Placeholders(const QString& text) {
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    QList<QString> found;
    for (const QRegularExpressionMatch& m : marker.globalMatch(text))
        found.append(m.captured());
    std::sort(found.begin(), found.end());
    return found;
}

QString Translate(const SourceText& source) {
    return QCoreApplication::translate(source.context.toUtf8().constData(), source.text.toUtf8().constData());
}

class TranslationsTest : public ::testing::Test {
protected:
    void TearDown() override { InstallTranslation(QLocale::c()); }
};

TEST_F(TranslationsTest, EveryPolishSourceTextHasAnEnglishTranslation) {
    QList<SourceText> polish;
    for (const SourceText& source : AllSourceTexts())
        if (Polish(source.text))
            polish.append(source);
    // The texts are found where they are: in Messages.h, the sound list and a layout, with and
    // without Polish letters.
    QSet<QString> found;
    for (const SourceText& source : polish)
        found.insert(source.text);
    for (const QString& known :
         {QString::fromUtf8(Msg::MissingFallout2Exe), QString::fromUtf8(Msg::FileRenamed),
          QString::fromUtf8(Msg::CannotUnpackFromMaster), QStringLiteral("57   9   pastuch elektryczny"),
          QString::fromUtf8(BuiltInLists::SoundRows[44]), QStringLiteral("Filtr-Refresh")})
        EXPECT_TRUE(found.contains(known)) << known.toStdString();

    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::English, QLocale::UnitedStates)));
    for (const SourceText& source : polish) {
        SCOPED_TRACE(source.context.toStdString() + ": " + source.text.toStdString());
        const QString english = Translate(source);
        EXPECT_NE(english, source.text);
        EXPECT_FALSE(Polish(english)) << english.toStdString();
    }
}

// A translation that drops or adds a %1 would leave a marker in the text or lose a value.
TEST_F(TranslationsTest, EveryTranslationKeepsThePlaceholdersOfItsSourceText) {
    const QList<SourceText> sources = AllSourceTexts();
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Polish, QLocale::Poland)}) {
        ASSERT_TRUE(InstallTranslation(locale));
        for (const SourceText& source : sources) {
            const QString translated = Translate(source);
            EXPECT_EQ(Placeholders(translated), Placeholders(source.text))
                << locale.name().toStdString() << " " << source.text.toStdString() << " -> "
                << translated.toStdString();
        }
    }
}

} // namespace

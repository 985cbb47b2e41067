// The built program in the user's language: its messages follow the locale (LANG, LC_ALL,
// LANGUAGE), and nothing it writes does; an import takes a list's row by its English text as by
// its source text.
#include "CommandLineFixture.h"
#include "formats/ProtoLayout.h"
#include "support/QtPrinters.h"

#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

using namespace ProtoLayout;

// Starts the built program as a separate process under chosen locale variables and compares what
// it prints and writes from one language to the next. The constants give one sound row as source
// text and as English, and a few locales. Program clears the inherited language variables before
// setting its own, and Files reads a dumped folder into a map that can be compared whole. Messages
// meant for a person are expected to differ by language, while exports, dumps, JSON and imported
// prototypes must be equal byte for byte.
const QString BozarSource =
    QString::fromUtf8("76   L   Bozar, minigany, lekka broń wpsarcia, podwójne działka obrotowe");
// The same row as the source text above; the number 76 and the letter L are common to both, and L
// is what an import stores.
const QString BozarEnglish = QStringLiteral("76   L   Bozar, miniguns, light support weapon, twin rotary cannons");
const QString PistolsEnglish = QStringLiteral("69   E   14mm pistol, .223 pistol, .44 revolver"); // weapon 4's

using Locale = QList<std::pair<const char*, const char*>>;
// LC_ALL overrides the other LC_ variables and LANG, while LANG is only the fallback; English is
// tried through both.
const Locale C = {{"LC_ALL", "C"}};
const Locale EnglishLang = {{"LANG", "en_US.UTF-8"}};
const Locale EnglishLcAll = {{"LC_ALL", "en_US.UTF-8"}};
const Locale PolishLang = {{"LANG", "pl_PL.UTF-8"}};

class TranslatedCommandsTest : public CommandLineTest {
protected:
    struct Ran {
        // Stays -1 when the program didn't finish, which can't be mistaken for one of its own exit
        // codes.
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    // The program with the locale's variables alone of all that choose a language.
    Ran Program(const Locale& locale, const QStringList& arguments) const {
        // Starts from the real environment, since the program may need the rest of it to run; only
        // the language variables are replaced.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // keys() returns a list of its own, so removing variables inside the loop is fine. Without
        // the removal, the locale of whoever runs the tests would decide cases such as the one
        // with no locale at all.
        for (const QString& name : environment.keys())
            if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE") ||
                name.startsWith(QLatin1String("LC_")))
                environment.remove(name);
        for (const auto& [name, value] : locale)
            environment.insert(QLatin1String(name), QLatin1String(value));
        // Keeps the settings in the fixture's folder, away from those of the user running the
        // tests.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUILLON_BINARY), arguments);
        // Also false when the program couldn't be started. After kill() the process is waited for,
        // so that it isn't still running when the QProcess is destroyed.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        // After a crash exitCode() means nothing, so -1 stands in for it.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
                process.readAllStandardError()};
    }
    // Every file under `folder`, by its path there, with its bytes.
    static QMap<QString, QByteArray> Files(const QString& folder) {
        QMap<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The key is relative to `folder`, so dumps written to two different folders can be
            // equal.
            files.insert(QDir(folder).relativeFilePath(path), ReadWholeFile(path));
        }
        return files;
    }
};

TEST_F(TranslatedCommandsTest, AMessageFollowsTheLocaleAndCKeepsTheSourceText) {
    // An empty folder makes export fail early with a message that has a translated part, so no
    // game is needed.
    const QString folder = m_folder.File(QStringLiteral("nogame"));
    QDir().mkpath(folder);
    const QString english = QStringLiteral("Missing file Fallout2.exe");
    const QString source = QStringLiteral("Brakuje pliku Fallout2.exe");
    // Each case settles one question of precedence: LC_MESSAGES beats LANG, LANGUAGE beats LANG,
    // and a C locale ignores LANGUAGE. Polish shows the source text because that is the language
    // it is written in, and German, which has no translation, falls back to English.
    const struct {
        const char* name;
        Locale locale;
        QString said;
    } cases[] = {
        {"C", C, source},
        {"NoLocaleAtAll", {}, source},
        {"EnglishLang", EnglishLang, english},
        {"EnglishLcAll", EnglishLcAll, english},
        {"EnglishMessagesOnly", {{"LANG", "C"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, english},
        {"LanguageC", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "C"}}, source},
        {"CIgnoresLanguage", {{"LC_ALL", "C"}, {"LANGUAGE", "en"}}, source},
        {"Polish", PolishLang, source},
        {"LanguageBeforeLang", {{"LANG", "pl_PL.UTF-8"}, {"LANGUAGE", "en"}}, english},
        {"GermanReadsEnglish", {{"LANG", "de_DE.UTF-8"}}, english},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ran ran = Program(c.locale, {QStringLiteral("export"), QStringLiteral("--game"), folder});
        EXPECT_EQ(ran.exitCode, ExitUsage);
        // Only the reason in %2 follows the locale; the words around it are the same in each case.
        EXPECT_EQ(QString::fromUtf8(ran.err),
                  QStringLiteral("quillon: %1 holds no game: %2\nTry 'quillon --help'.\n").arg(folder, c.said));
    }
}

// Export and dump write list rows as their source texts, whatever the language.
TEST_F(TranslatedCommandsTest, WhatExportAndDumpWriteIsTheSameInEveryLanguage) {
    const QStringList weapons{QStringLiteral("export"), QStringLiteral("--game"), m_game, QStringLiteral("--type"),
                              QStringLiteral("weapon")};
    // Once in the default format and once as JSON.
    for (const QStringList& arguments :
         {weapons, weapons + QStringList{QStringLiteral("--format"), QStringLiteral("json")}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const Ran untranslated = Program(C, arguments);
        ASSERT_EQ(untranslated.exitCode, ExitDone) << untranslated.err.toStdString();
        // Makes sure the export holds a row that has a translation; without one, equal outputs
        // would prove nothing.
        EXPECT_TRUE(QString::fromUtf8(untranslated.out).contains(BozarSource));
        for (const Locale& locale : {EnglishLang, EnglishLcAll, PolishLang}) {
            const Ran ran = Program(locale, arguments);
            EXPECT_EQ(ran.exitCode, ExitDone) << ran.err.toStdString();
            EXPECT_EQ(ran.out, untranslated.out) << locale.front().second;
        }
    }

    const QString untranslated = m_folder.File(QStringLiteral("dump-c"));
    const QString english = m_folder.File(QStringLiteral("dump-en"));
    ASSERT_EQ(Program(C, {QStringLiteral("dump"), QStringLiteral("--game"), m_game, untranslated}).exitCode, ExitDone);
    ASSERT_EQ(Program(EnglishLang, {QStringLiteral("dump"), QStringLiteral("--game"), m_game, english}).exitCode,
              ExitDone);
    const QMap<QString, QByteArray> dumped = Files(untranslated);
    // The same guard for the dump: two empty folders would also compare equal.
    EXPECT_TRUE(dumped.value(QStringLiteral("items/00000011.json")).contains(BozarSource.toUtf8()));
    // Compares the paths as well as the bytes, so a file missing from either dump fails too.
    EXPECT_EQ(Files(english), dumped);
}

// The sound named by its English text under English, or by its source text without a
// translation, leaves the very same prototype; without a translation the English text is none
// of the list's rows.
TEST_F(TranslatedCommandsTest, AnImportTakesTheSoundByItsEnglishTextAsByItsSourceText) {
    // A second game like the fixture's, so that both imports start from the same prototype and
    // their results can be compared byte for byte.
    const QString other = WriteSampleGame(m_folder.File(QStringLiteral("other")), {.items = 14});
    const auto import = [&](const QString& game, const Locale& locale, const QString& sound) {
        // The sound's text contains commas, so it is quoted to stay one CSV field. Each call
        // overwrites the same file, which is fine because Program waits for the import to end.
        const QString file =
            m_folder.Write(QStringLiteral("sound.csv"), "file,SoundChar\n00000004.pro,\"" + sound.toUtf8() + "\"\n");
        return Program(locale, {QStringLiteral("import"), QStringLiteral("--game"), game, file});
    };
    const QString weapon = QStringLiteral("/data/proto/items/00000004.pro");

    const Ran english = import(m_game, EnglishLang, BozarEnglish);
    ASSERT_EQ(english.exitCode, ExitDone) << english.err.toStdString();
    const Ran source = import(other, C, BozarSource);
    ASSERT_EQ(source.exitCode, ExitDone) << source.err.toStdString();
    const QByteArray imported = ReadWholeFile(m_game + weapon);
    // Guards the index below: an import that wrote nothing leaves an empty array.
    ASSERT_GT(imported.size(), Weapon::SoundChar.offset);
    // The letter of row 76 is stored, not its text; weapon 4 had E before.
    EXPECT_EQ(imported[Weapon::SoundChar.offset], 'L');
    // Compared as hex so that a failure shows readable bytes.
    EXPECT_EQ(imported.toHex(' '), ReadWholeFile(other + weapon).toHex(' '));
    EXPECT_EQ(english.out, source.out);

    // A fresh game has no such file in data\, so its absence after the refusal shows that nothing
    // was written.
    const QString third = WriteSampleGame(m_folder.File(QStringLiteral("third")), {.items = 14});
    const Ran refused = import(third, C, BozarEnglish);
    EXPECT_EQ(refused.exitCode, ExitInputProblem);
    EXPECT_TRUE(refused.err.contains("is no row of the list")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(third + weapon));
}

// changes says a caption and a row in the user's language to a person; its JSON names them as
// export does, whatever the language.
TEST_F(TranslatedCommandsTest, ChangesSayARowInTheUsersLanguageAndItsJsonAsExportDoes) {
    // Changes a name, which has no translation, and a sound, which has one, so both kinds of value
    // appear in the changes.
    const QString file = m_folder.Write(QStringLiteral("sound.csv"), "file,name,SoundChar\n00000004.pro,Sharp Cleaver,\"" +
                                                                         BozarSource.toUtf8() + "\"\n");
    ASSERT_EQ(Program(C, {QStringLiteral("import"), QStringLiteral("--game"), m_game, file}).exitCode, ExitDone);
    const QStringList changes{QStringLiteral("changes"), QStringLiteral("--game"), m_game};

    const Ran english = Program(EnglishLang, changes);
    EXPECT_EQ(english.exitCode, ExitDone) << english.err.toStdString();
    // Caption, old row and new row are all in English, though the import was made with the source
    // text under C.
    EXPECT_TRUE(QString::fromUtf8(english.out)
                    .contains(QStringLiteral("\n  Sound ID char: ") + PistolsEnglish + QStringLiteral(" -> ") +
                              BozarEnglish + QLatin1Char('\n')))
        << english.out.toStdString();
    EXPECT_TRUE(QString::fromUtf8(Program(C, changes).out).contains(QStringLiteral(" -> ") + BozarSource));
    // The caption is translated but the prototype's names are not: they are the game's own data.
    EXPECT_TRUE(Program(PolishLang, changes).out.contains("\n  Nazwa: Rusty Cleaver -> Sharp Cleaver\n"));

    const QStringList json = changes + QStringList{QStringLiteral("--format"), QStringLiteral("json")};
    const Ran untranslated = Program(C, json);
    EXPECT_TRUE(QString::fromUtf8(untranslated.out).contains(BozarSource)) << untranslated.out.toStdString();
    // The JSON calls the field "Name" even under C, while its rows keep the source text, so a
    // reader of it needs no language setting.
    EXPECT_TRUE(untranslated.out.contains("\"caption\": \"Name\"")) << untranslated.out.toStdString();
    for (const Locale& locale : {EnglishLang, PolishLang})
        EXPECT_EQ(Program(locale, json).out, untranslated.out) << locale.front().second;
}

} // namespace

// The item view, the item table and the command line show and take the same values: a value
// one path accepts, every other path loads and shows alike.
#include "ItemWindowFixture.h"
#include "cli/CommandLine.h"
#include "editor/ItemTableData.h"
#include "exchange/ItemSheet.h"
#include "formats/DatDirectory.h"
#include "items/ItemFields.h"
#include "platform/Errors.h"
#include "session/ProgramState.h"

#include <QTest>

namespace {

using namespace ProtoLayout;

class CrossViewTest : public ItemWindowTest {
protected:
    CommandResult Command(const QStringList& arguments) {
        ForgetDatDirectories();
        const QStringList all = QStringList{QStringLiteral("quillon")} + arguments;
        return RunCommandLine(all, f.ProgramFolder());
    }
    // The cell of `column` in the weapon row of `file` of a CSV export of the weapons.
    QString Exported(const QString& file, const QString& column, QByteArray* said = nullptr) {
        const CommandResult result = Command({QStringLiteral("export"), QStringLiteral("--game"), f.GameFolder(),
                                              QStringLiteral("--type"), QStringLiteral("weapon")});
        EXPECT_EQ(result.exitCode, ExitDone) << result.err.toStdString();
        if (said)
            *said = result.err;
        const QStringList lines = QString::fromUtf8(result.out).split(QStringLiteral("\r\n"));
        const int at = int(lines.front().split(QLatin1Char(',')).indexOf(column));
        for (const QString& line : lines)
            if (line.startsWith(file + QLatin1Char(',')))
                return line.split(QLatin1Char(','))[at];
        return QStringLiteral("no row");
    }
    // Closed as the user closes it: the item texts go back into pro_item.msg.
    void Stop() {
        Window().close();
        m_window.reset();
        m_context.reset();
    }
    QString InTable(const QString& file, const char* column) {
        const ItemSheet sheet = ReadItemSheet(Window());
        for (qsizetype i = 0; i < sheet.Items().size(); ++i)
            if (sheet.Items()[i].fileName == file)
                return sheet.Value(i, *FindItemField(QLatin1String(column))).text;
        return QStringLiteral("no row");
    }
};

// One loose-file rule under every view: where names differ in letter case alone, the file of
// exactly the listed name, else the first in name order; said once by the window and once by
// each command.
TEST_F(CrossViewTest, FilesThatDifferInLetterCaseAloneAreOneChoiceEverywhere) {
    const struct {
        QList<QPair<QString, int>> files; // name, weight
        int shown;
        QString said;
    } cases[] = {
        {{{QStringLiteral("00000004.pro"), 23}, {QStringLiteral("00000004.PRO"), 99}}, 23,
         QStringLiteral("00000004.pro has 00000004.PRO beside it, a name that differs in letter case alone. Quillon "
                        "reads and writes 00000004.pro and leaves 00000004.PRO as it is.")},
        {{{QStringLiteral("00000004.Pro"), 55}, {QStringLiteral("00000004.PRO"), 99}}, 99,
         QStringLiteral("00000004.PRO has 00000004.Pro beside it, a name that differs in letter case alone. Quillon "
                        "reads and writes 00000004.PRO and leaves 00000004.Pro as it is.")},
    };
    for (const auto& c : cases) {
        QFile::remove(Proto(QStringLiteral("00000004.pro")));
        for (const auto& [name, weight] : c.files)
            WriteWholeFile(Proto(name),
                           ProtoBuilder(ItemType::Weapon).Item(4).Set(Common::Weight, weight).Set(Common::MessageNumber, weight * 100).Bytes());
        const QString shown = QString::number(c.shown);
        Start();
        SelectFile(QStringLiteral("00000004.pro"));
        EXPECT_EQ(Shown("EditWeight").toString(), shown);
        EXPECT_EQ(InTable(QStringLiteral("00000004.pro"), "Weight"), shown);
        QByteArray said;
        EXPECT_EQ(Exported(QStringLiteral("00000004.pro"), QStringLiteral("Weight"), &said), shown);
        EXPECT_EQ(said, c.said.toUtf8() + '\n');
        Choose("All1"); // listed again: said once
        EXPECT_EQ(f.ui.messages, QStringList{c.said});
        Stop();
        f.ui.messages.clear();
        for (const auto& file : c.files)
            QFile::remove(Proto(file.first));
    }
}

// What an import takes, the item view loads and shows, and the export gives back; what one path
// refuses, every path refuses with the same words.
TEST_F(CrossViewTest, AValueOnePathTakesEveryPathShows) {
    const struct {
        const char* column;
        const char* control;
        QString typed;
        QString shown; // empty: refused
        QString refusal;
    } cases[] = {
        {"Weight", "EditWeight", QStringLiteral("12 "), QStringLiteral("12"), {}},
        {"MinDamage", "EditMinDmg", QStringLiteral("\t7"), QStringLiteral("7"), {}},
        {"AttackMode2", "ComboBoxATmode2", QStringLiteral("8"), QStringLiteral("Flame"), {}},
        {"AttackMode2", "ComboBoxATmode2", QStringLiteral("11"), {},
         QStringLiteral("'11' is out of range: the field takes 0 to 8")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const QString csv = f.ProgramFolder() + QStringLiteral("/edit.csv");
        WriteWholeFile(csv, QStringLiteral("file,%1\r\n00000004.pro,%2\r\n").arg(QLatin1String(c.column), c.typed).toUtf8());
        const CommandResult imported = Command({QStringLiteral("import"), QStringLiteral("--game"), f.GameFolder(), csv});
        Start();
        if (c.shown.isEmpty()) {
            EXPECT_EQ(imported.exitCode, ExitInputProblem);
            EXPECT_TRUE(imported.err.startsWith(QStringLiteral("edit.csv:2:%1: %2\n").arg(QLatin1String(c.column), c.refusal).toUtf8()))
                << imported.err.toStdString();
            ItemSheet sheet = ReadItemSheet(Window());
            const qsizetype weapon = 3; // 00000004.pro
            try {
                sheet.SetValue(weapon, *FindItemField(QLatin1String(c.column)), c.typed);
                ADD_FAILURE() << "the table took " << c.typed.toStdString();
            } catch (const ConversionError& error) {
                EXPECT_EQ(error.Text(), c.refusal);
            }
        } else {
            EXPECT_EQ(imported.exitCode, ExitDone) << imported.err.toStdString();
            SelectFile(QStringLiteral("00000004.pro"));
            EXPECT_TRUE(Window().View().item.IsOnView()) << f.ui.messages.join('\n').toStdString();
            QWidget* control = Window().findChild<QWidget*>(QLatin1String(c.control));
            const QString inView = qobject_cast<QComboBox*>(control) ? qobject_cast<QComboBox*>(control)->currentText()
                                                                     : qobject_cast<QLineEdit*>(control)->text();
            EXPECT_EQ(inView, c.shown);
            EXPECT_EQ(InTable(QStringLiteral("00000004.pro"), c.column), c.shown);
            EXPECT_EQ(Exported(QStringLiteral("00000004.pro"), QLatin1String(c.column)), c.shown);
        }
        Stop();
    }
}

} // namespace

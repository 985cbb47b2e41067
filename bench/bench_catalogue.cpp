// The item catalogue and the item view on a generated game whose files are all loose: "All"
// (RefreshItemList), a type filter (FilterItemList), the load of one weapon (LoadItem) and the
// opening of the item table, on its items and on its critters. Targets: each listing of 10,000
// items at most 250 ms, a weapon's load at most 5 ms, the item table at most 300 ms, and its
// critters' tab on 10,000 critters at most 300 ms.
#include "editor/CatalogueMarks.h"
#include "editor/ItemLoader.h"
#include "editor/KindCatalogue.h"
#include "editor/TForm_Main.h"
#include "formats/DatDirectory.h"
#include "formats/ProtoLayout.h"
#include "platform/ErrorGuard.h"
#include "platform/IniProfile.h"
#include "session/AppContext.h"
#include "session/ProgramState.h"
#include "support/ProgramFixture.h"
#include "support/ProtoBuilder.h"
#include "support/SampleGame.h"
#include "ui_Form_Main.h"
#include "windows/TForm_ItemTable.h"

#include <QApplication>
#include <QDir>
#include <QTabBar>
#include <QtEndian>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// `count` loose critters beside the game's items: critters.lst, one 416-byte prototype a line
// (PID and message number by the game's rule) and pro_crit.msg naming each.
void WriteCritters(const QString& game, int count) {
    const QString folder = game + QStringLiteral("/data/proto/critters/");
    QDir().mkpath(folder);
    QByteArray list, messages;
    for (int line = 1; line <= count; ++line) {
        const QByteArray name = QByteArray::number(line).rightJustified(8, '0') + ".pro";
        list += name + "\r\n";
        QByteArray critter(416, '\0');
        qToBigEndian<qint32>((1 << 24) | line, critter.data());
        qToBigEndian<qint32>(100 * line, critter.data() + 0x04);
        qToBigEndian<qint32>(0x0100002B, critter.data() + 0x08);
        qToBigEndian<qint32>(-1, critter.data() + 0x1C);
        qToBigEndian<qint32>(-1, critter.data() + 0x20);
        for (int stat = 0; stat < 7; ++stat)
            qToBigEndian<qint32>(5, critter.data() + 0x30 + 4 * stat);
        qToBigEndian<qint32>(30, critter.data() + 0x4C);
        WriteWholeFile(folder + QString::fromLatin1(name), critter);
        messages += "{" + QByteArray::number(100 * line) + "}{}{Critter " + QByteArray::number(line) + "}\r\n";
    }
    WriteWholeFile(folder + QStringLiteral("critters.lst"), list);
    WriteWholeFile(game + QStringLiteral("/data/text/english/game/pro_crit.msg"), messages);
}

// The main window started once on a generated game of `items` items, kept for every benchmark
// of that size.
class StartedWindow {
public:
    explicit StartedWindow(int items) {
        WriteSampleGame(m_fixture.GameFolder(), {.items = items, .looseFiles = true});
        WriteCritters(m_fixture.GameFolder(), items);
        WriteWholeFile(m_fixture.ConfigPath(),
                       "[Main]\r\nFallout2_Directory=" + m_fixture.GameFolder().toUtf8() + "\r\nReadOnlyAttr=1\r\n");
        ForgetDatDirectories();
        IniProfile::DropParsedCopies();
        m_context = std::make_unique<AppContext>(m_fixture.ProgramFolder(), m_fixture.GuardName(), m_fixture.ui);
        m_window = std::make_unique<TForm_Main>(*m_context);
    }
    ~StartedWindow() {
        SetBeforeFatalEnd({});
        m_window.reset();
    }
    TForm_Main& Window() { return *m_window; }
    // The first message shown, empty when none.
    QString Failure() const { return m_fixture.ui.messages.isEmpty() ? QString() : m_fixture.ui.messages.first(); }

private:
    ProgramFixture m_fixture;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<TForm_Main> m_window;
};

// One game folder at a time: the program state is program-wide. Freed before the application.
std::unique_ptr<StartedWindow> g_window;
int g_windowItems = 0;

StartedWindow& WindowOf(int items) {
    if (!g_window || g_windowItems != items) {
        g_window.reset();
        g_window = std::make_unique<StartedWindow>(items);
        g_windowItems = items;
    }
    return *g_window;
}

template <typename Operation>
void Measure(benchmark::State& state, Operation operation) {
    StartedWindow& started = WindowOf(int(state.range(0)));
    for (auto _ : state) {
        operation(started.Window());
        if (!started.Failure().isEmpty()) {
            state.SkipWithError(started.Failure().toStdString().c_str());
            break;
        }
    }
    state.counters["items"] = double(state.range(0));
    state.counters["rows"] = double(started.Window().Form().ListViewFiles->topLevelItemCount());
}

void BM_RefreshItemList(benchmark::State& state) {
    Measure(state, [](TForm_Main& window) { window.RefreshItemList(); });
}
BENCHMARK(BM_RefreshItemList)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FilterItemListWeapons(benchmark::State& state) {
    Measure(state, [](TForm_Main& window) { window.FilterItemList(ProtoLayout::FileSize(ItemType::Weapon)); });
}
BENCHMARK(BM_FilterItemListWeapons)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Item 4 of the generated game is a weapon.
void BM_LoadItemWeapon(benchmark::State& state) {
    Measure(state, [](TForm_Main& window) { LoadItem(window, ProtoFileName(4)); });
}
BENCHMARK(BM_LoadItemWeapon)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Options > "Item table...": every item read, the weapon tab shown with its columns sized to
// their contents, until the window is on screen. Target: at most 300 ms on 10,000 items.
void BM_OpenItemTableWeapons(benchmark::State& state) {
    Measure(state, [](TForm_Main& window) {
        window.ItemTable1Click();
        QCoreApplication::processEvents();
        delete ItemTableReference;
    });
}
BENCHMARK(BM_OpenItemTableWeapons)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The item table's "Critters" tab chosen on an open table: every critter of critters.lst read
// and named, the tab shown with its columns sized. Target: at most 300 ms on 10,000 critters.
void BM_ShowItemTableCritters(benchmark::State& state) {
    StartedWindow& started = WindowOf(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        started.Window().ItemTable1Click();
        QCoreApplication::processEvents();
        auto* kinds = ItemTableReference->findChild<QTabBar*>(QStringLiteral("TabBarKinds"));
        state.ResumeTiming();
        kinds->setCurrentIndex(int(ProtoKind::Critters));
        QCoreApplication::processEvents();
        state.PauseTiming();
        rows = ItemTableReference->Sheet().Items().size();
        delete ItemTableReference;
        state.ResumeTiming();
        if (!started.Failure().isEmpty()) {
            state.SkipWithError(started.Failure().toStdString().c_str());
            break;
        }
    }
    state.counters["critters"] = rows;
}
BENCHMARK(BM_ShowItemTableCritters)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Critters" chosen above the main window's catalogue: every critter of critters.lst read and
// named, listed, the first one on its page (the marks come later, in their worker thread).
// Target: at most 300 ms on 10,000 critters.
void BM_ChooseCritters(benchmark::State& state) {
    StartedWindow& started = WindowOf(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        started.Window().ChooseKind(ProtoKind::Critters);
        QCoreApplication::processEvents();
        state.PauseTiming();
        rows = started.Window().Form().ListViewKind->topLevelItemCount();
        started.Window().Kinds().WaitForMarks();
        started.Window().ChooseKind(ProtoKind::Items);
        state.ResumeTiming();
        if (!started.Failure().isEmpty()) {
            state.SkipWithError(started.Failure().toStdString().c_str());
            break;
        }
    }
    state.counters["critters"] = rows;
}
BENCHMARK(BM_ChooseCritters)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The marks of what changed from the game's original, worked out in their worker thread for every
// row of "All" (the generated game's files are loose copies of its archive). Target: all marks
// in within 1 s on 10,000 items.
void BM_AllMarks(benchmark::State& state) {
    Measure(state, [](TForm_Main& window) {
        window.Marks().Start();
        window.Marks().WaitForAll();
    });
}
BENCHMARK(BM_AllMarks)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_window.reset();
    benchmark::Shutdown();
    return 0;
}

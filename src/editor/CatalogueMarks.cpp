#include "editor/CatalogueMarks.h"

#include "editor/TForm_Main.h"
#include "game/MessageCache.h"
#include "platform/Errors.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"

#include <QPromise>
#include <QTreeWidget>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int MarkRole = Qt::UserRole + 1;
const QColor ChangedColour(176, 88, 0);
const QColor NewColour(0, 128, 0);
const QColor MissingColour(192, 0, 0);

} // namespace

// Saves in a row, a listing right after a save: one run for all of them.
constexpr int StartDelayMs = 150;

CatalogueMarks::CatalogueMarks(TForm_Main& window) : QObject(&window), m_window(window) {
    m_delay.setSingleShot(true);
    m_delay.setInterval(StartDelayMs);
    connect(&m_delay, &QTimer::timeout, this, &CatalogueMarks::Launch);
    connect(&m_watcher, &QFutureWatcher<Run>::resultReadyAt, this, &CatalogueMarks::Show);
}

CatalogueMarks::~CatalogueMarks() {
    m_watcher.cancel();
    m_watcher.waitForFinished();
    for (QFuture<Run>& run : m_dropped)
        run.waitForFinished();
}

void CatalogueMarks::Start() { m_delay.start(); }

void CatalogueMarks::Launch() {
    m_delay.stop();
    // The run still going stops at its next step; its results are not shown.
    if (m_watcher.isRunning()) {
        m_watcher.cancel();
        m_dropped.append(m_watcher.future());
    }
    m_dropped.removeIf([](const QFuture<Run>& run) { return run.isFinished(); });
    QTreeWidget* list = m_window.Form().ListViewFiles;
    m_names.clear();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        m_names.append(list->topLevelItem(i)->text(0));
    if (m_names.isEmpty() || GameDirectory.isEmpty())
        return;
    const GameFolder game = SessionGame();
    const QString folder = NativePath(ProtoItemsDirectory);
    const QString texts = SessionItemTexts();
    const QStringList names = m_names;
    m_watcher.setFuture(QtConcurrent::run([game, folder, texts, names](QPromise<Run>& promise) {
        try {
            WorkOutMarks(game, folder, texts, names, [&promise](int first, const QList<ItemMark>& marks) {
                promise.addResult(Run{first, marks});
                return !promise.isCanceled();
            });
        } catch (const QuillonError&) {
            // An archive that cannot be read leaves the rows unmarked; selecting one says why.
        }
    }));
}

void CatalogueMarks::WaitForAll() {
    if (m_delay.isActive())
        Launch();
    m_watcher.waitForFinished();
    QCoreApplication::sendPostedEvents(&m_watcher);
    QCoreApplication::processEvents();
}

void CatalogueMarks::Show(int resultIndex) {
    // A result announced by a run since replaced: the new run may not have it (and asking would wait).
    if (!m_watcher.future().isValid() || !m_watcher.future().isResultReadyAt(resultIndex))
        return;
    const Run run = m_watcher.resultAt(resultIndex);
    QTreeWidget* list = m_window.Form().ListViewFiles;
    // The rows' colours and tips alone change, never their size: the view is told once for the
    // run rather than for each of its rows' five values (fifty thousand rows made that minutes).
    bool shown = false;
    {
        const QSignalBlocker quiet(list->model());
        shown = ShowRun(list, run);
    }
    list->viewport()->update();
    if (shown)
        emit Marked();
}

bool CatalogueMarks::ShowRun(QTreeWidget* list, const Run& run) const {
    for (qsizetype i = 0; i < run.marks.size(); ++i) {
        const int index = run.first + int(i);
        QTreeWidgetItem* row = list->topLevelItem(index);
        // A listing since then holds other rows: these marks are not theirs.
        if (!row || index >= m_names.size() || row->text(0) != m_names[index])
            return false;
        SetMark(row, run.marks[i]);
    }
    return true;
}

void CatalogueMarks::SetMark(QTreeWidgetItem* row, ItemMark mark) {
    row->setData(0, MarkRole, int(mark));
    const QString tip = mark == ItemMark::Changed   ? Msg::Text(Msg::MarkChanged)
                        : mark == ItemMark::New     ? Msg::Text(Msg::MarkNew)
                        : mark == ItemMark::Missing ? Msg::Text(Msg::MarkMissing)
                                                    : QString();
    for (int column = 0; column < 2; ++column) {
        if (mark == ItemMark::Unchanged)
            row->setData(column, Qt::ForegroundRole, QVariant());
        else
            row->setForeground(column, mark == ItemMark::Changed ? ChangedColour
                                       : mark == ItemMark::New   ? NewColour
                                                                 : MissingColour);
        row->setToolTip(column, tip);
    }
}

std::optional<ItemMark> CatalogueMarks::MarkOf(const QTreeWidgetItem* row) {
    const QVariant mark = row ? row->data(0, MarkRole) : QVariant();
    if (!mark.isValid())
        return std::nullopt;
    return ItemMark(mark.toInt());
}

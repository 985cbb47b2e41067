#pragma once

#include "game/ItemOriginals.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

class TForm_Main;
class QTreeWidget;
class QTreeWidgetItem;

// What changed from the game's original, shown in the catalogue: after each listing a worker
// thread compares every row's item with the archives' copy and its texts, and the rows are
// marked as the results come (changed: dark orange, new: green, each with a tooltip; unchanged
// rows stay as they are). The listing itself does not wait for it.
class CatalogueMarks : public QObject {
    Q_OBJECT
public:
    explicit CatalogueMarks(TForm_Main& window);
    ~CatalogueMarks() override;

    // Works out the marks of the rows the catalogue holds now, a moment later (saves in a row
    // start it once); a run still going is dropped.
    void Start();
    // Waits until every mark of the last start is shown (tests, benchmarks).
    void WaitForAll();

    // A row's mark, or nothing while it is not known yet.
    static std::optional<ItemMark> MarkOf(const QTreeWidgetItem* row);
    // Shows the mark on the row: its colour and tooltip.
    static void SetMark(QTreeWidgetItem* row, ItemMark mark);

signals:
    // Some rows got their marks.
    void Marked();

private:
    struct Run {
        int first = 0;
        QList<ItemMark> marks;
    };
    void Launch();
    void Show(int resultIndex);
    // Sets the run's marks on their rows; false when the rows are no longer the run's.
    bool ShowRun(QTreeWidget* list, const Run& run) const;

    TForm_Main& m_window;
    QTimer m_delay;
    QFutureWatcher<Run> m_watcher;
    QList<QFuture<Run>> m_dropped; // runs told to stop, waited for before the window goes
    QStringList m_names; // the rows the running work marks, to tell a listing that replaced them
};

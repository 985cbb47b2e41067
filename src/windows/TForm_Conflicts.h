#pragma once

#include "game/LayerConflicts.h"
#include "windows/AuxiliaryWindow.h"

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

// Options > "Conflicts...": the files two or more layers hold, the worst first, each marked by
// its verdict; the one chosen as a grid, a row per field, message or line and a column per layer
// in load order (the winner last), each cell coloured by whether it keeps the base, changes it or
// is lost. Double-clicking a changed row's cell gives the patch that layer's value; "Write patch"
// hands every file's choices to `writePatch`, which returns whether it wrote, and the files are
// read again.
class TForm_Conflicts : public AuxiliaryWindow {
    Q_OBJECT
public:
    struct Sources {
        std::function<QList<FileConflict>()> read;
        std::function<QString(const FileConflict&, const FieldConflict&)> caption; // the row's
        std::function<bool(const QList<FileConflict>&)> writePatch;
        QString patchLayer; // where the patch goes, as the layers are named
    };
    TForm_Conflicts(QWidget& mainWindow, Sources sources);
    ~TForm_Conflicts() override;

    const QList<FileConflict>& Conflicts() const { return m_conflicts; }

private:
    void Read();
    void ShowFile(int row);
    void Choose(int row, int column);
    void WritePatch();

    Sources m_sources;
    QList<FileConflict> m_conflicts;
    QListWidget* m_files;
    QTableWidget* m_grid;
    QLabel* m_layer;
    QPushButton* m_write;
};

// The one conflicts window there is, or null.
inline TForm_Conflicts* ConflictsReference = nullptr;

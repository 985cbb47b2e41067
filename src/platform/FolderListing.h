#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The plain files of one folder whose names end in a suffix (any letter case), with their
// sizes, in ascending name order on every platform. Hidden files (a leading ".") are left out;
// a symbolic link to a file is listed with the size of the file it leads to, one to a folder or
// to nothing is left out. A missing folder lists nothing. This is what every type filter scans:
// one look per file, however many thousand there are.
struct ListedFile {
    QString name;
    QString path; // folder + name, native
    qint64 size = 0;
    // What the listing saw of the file itself, so that an attribute already as wanted needs no
    // second look: its permission bits (unknown: -1), and whether the name is, or may be, a
    // link (the folder's listing did not say it is a plain file).
    int permissions = -1;
    bool link = false;
};

// NamesOnly: no look at each file where the folder's listing tells a plain file already (sizes and
// permissions then unknown, -1): for readers that read every file anyway.
enum class ListingDetail { Sizes, NamesOnly };
QList<ListedFile> ListFilesEndingIn(const QString& folder, const QString& suffix,
                                    ListingDetail detail = ListingDetail::Sizes);

// ListFilesEndingIn(folder, suffix, NamesOnly) and the first `count` bytes of each file, as
// ReadFileHeads gives them: the reads begin while the folder is still being listed.
struct FilesWithHeads {
    QList<ListedFile> files;
    QList<QByteArray> heads; // in the files' order
};
FilesWithHeads ListAndReadHeads(const QString& folder, const QString& suffix, int count);

// A listing's files found by name whatever the letter case, as the game finds them on Windows.
// Where names differ in case alone (00000387.pro beside 00000387.PRO) the one rule of every
// view: the file of exactly that name, else the first in name order.
class FilesByName {
public:
    explicit FilesByName(const QList<ListedFile>& files);
    const ListedFile* Find(const QString& name) const;
    // The names beside the one Find(name) takes that differ from it in letter case alone.
    QStringList Others(const QString& name) const;
    // Whether any two names differ in letter case alone.
    bool HasTwins() const { return m_twins; }

private:
    QHash<QString, QList<const ListedFile*>> m_byFolded; // in name order
    bool m_twins = false;
};

// The first `count` bytes of each of the folder's files `names` (fewer where a file is shorter,
// none where it cannot be read), in the order given: one open and one read per file, relative to
// the open folder, for listings that read a field of thousands of files.
QList<QByteArray> ReadFileHeads(const QString& folder, const QStringList& names, int count);

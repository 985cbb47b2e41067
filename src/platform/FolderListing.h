#pragma once

#include <QList>
#include <QString>

// The plain files of one folder whose names end in a suffix (any letter case), with their
// sizes, in ascending name order on every platform. Hidden files (a leading ".") and symbolic
// links are left out. A missing folder lists nothing. This is what every type filter scans:
// one look per file, however many thousand there are.
struct ListedFile {
    QString name;
    QString path; // folder + name, native
    qint64 size = 0;
};

QList<ListedFile> ListFilesEndingIn(const QString& folder, const QString& suffix);

#include "platform/AtomicWrite.h"

#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QSaveFile>

void WriteFileAtomically(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    // Never fall back to writing the file in place: half a file is worse than none.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw IoError(Msg::Text(Msg::UnableToWrite).arg(path));
}

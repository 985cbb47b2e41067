/*
 * Builds a file's stamp from its metadata, without opening it. A missing file gives the default
 * stamp, so two missing files compare equal.
 */
#include "platform/FileStamp.h"

#ifdef _WIN32
#include <QFileInfo>
#else
#include <QFile>
#include <sys/stat.h>
#endif

FileStamp StampOf(const QString& path) {
    FileStamp stamp;
#ifdef _WIN32
    QFileInfo info(path);
    if (!info.exists())
        return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    stamp.changedNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#else
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    stamp.modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    // Inode numbers are unique only within one device, so the device number is mixed into the high
    // bits: inode 5 on device 1 gives 2^40 + 5.
    stamp.identity = std::uint64_t(st.st_ino) ^ (std::uint64_t(st.st_dev) << 40);
#endif
    return stamp;
}

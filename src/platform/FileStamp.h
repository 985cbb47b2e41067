#pragma once

#include <QString>

#include <cstdint>

// What identifies one version of a file on disk: a parsed copy of the file may be reused
// only while its stamp is unchanged. A rename over the file (an atomic rewrite) changes the
// file's identity, any write changes its times and usually its size.
struct FileStamp {
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    std::uint64_t identity = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const QString& path);

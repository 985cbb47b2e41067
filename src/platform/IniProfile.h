#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// INI profile functions in the manner of the Windows ones the game's tools were written for:
// every call is complete on its own (open, read or write one value, close), section and key
// names match without regard to letter case, and lines keep their place when a value is
// replaced. Values are bytes: message texts pass through in the game's code page, untouched.
//
// A parsed copy of each file is kept between calls and dropped as soon as the file changes
// on disk, so looking up thousands of keys does not parse the file thousands of times.
namespace IniProfile {

inline constexpr int MaxReadLength = 2047;

// The bytes after the first "=" of the first line with that key in the first section of that
// name, at most MaxReadLength of them; `defaultValue` when the file, the section or the key
// is missing.
QByteArray ReadString(const QString& file, const QByteArray& section, const QByteArray& key,
                      const QByteArray& defaultValue);

// The value read as a decimal integer (leading blanks and a sign allowed, reading stops at the
// first other character; no digits gives 0); `defaultValue` when the key is missing.
int ReadInteger(const QString& file, const QByteArray& section, const QByteArray& key, int defaultValue);

// Replaces the first line with that key in place, or adds the key after the last line of its
// section, or adds the section at the end of the file; creates the file when it is missing.
// The file is replaced atomically. Throws IoError "Unable to write to <file>".
void WriteString(const QString& file, const QByteArray& section, const QByteArray& key, const QByteArray& value);

// Removes the first line with that key from the first section of that name; a missing file,
// section or key is left as it is. Throws as WriteString.
void DeleteKey(const QString& file, const QByteArray& section, const QByteArray& key);

// Removes the section's header and every line up to the next section. A missing file or
// section is left as it is.
void EraseSection(const QString& file, const QByteArray& section);

// Makes the writes to one file while it lives reach the disk as one atomic rewrite, when it
// ends (or at Commit(), which throws like WriteString). Reads in the meantime see the writes.
// For commands that write dozens of values at once, such as the ammunition table. Batches of
// the same file nest; the outermost one writes.
class WriteBatch {
public:
    explicit WriteBatch(QString file);
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
    void Commit();

private:
    QString m_file;
    bool m_open = true;
};

// The file as it is at construction, for reading many values at once: one look at the disk
// instead of one per value. Reads give what ReadString / ReadInteger would give at that moment
// (pending batch writes included). Later writes are not seen, except those of a write batch
// that was open on the file when the snapshot was taken.
struct ParsedFile;
class Snapshot {
public:
    explicit Snapshot(const QString& file);
    // The INI text `data` as a file would hold it, read in memory (no file involved).
    static Snapshot OfText(const QByteArray& data);
    ~Snapshot();
    QByteArray ReadString(const QByteArray& section, const QByteArray& key, const QByteArray& defaultValue) const;
    int ReadInteger(const QByteArray& section, const QByteArray& key, int defaultValue) const;

private:
    Snapshot() = default;
    std::shared_ptr<const ParsedFile> m_file;
};

// Forgets every parsed copy (tests use it to show that results do not depend on the copy).
void DropParsedCopies();

} // namespace IniProfile

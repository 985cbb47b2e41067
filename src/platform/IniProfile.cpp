#include "platform/IniProfile.h"

#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/FileStamp.h"
#include "platform/Messages.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <memory>
#include <vector>

namespace IniProfile {
namespace {

// A file is kept as its lines before the first section and one block of lines per section
// (the header first), so that a write touches its own section only: adding a key at the end
// of a section with thousands of keys costs no more than replacing one.
struct Section {
    QByteArray name; // folded
    QList<QByteArray> lines;
    QHash<QByteArray, qsizetype> firstLineOfKey; // folded key -> index into lines
};

} // namespace

struct ParsedFile {
    FileStamp stamp;
    QList<QByteArray> preamble;
    // An erased section stays as an empty block (no lines, no name), so that erasing or adding
    // one of thousands never renumbers the others.
    std::vector<Section> sections;
    // Folded name -> the indexes of its sections in file order; the first is the one reached.
    QHash<QByteArray, QList<size_t>> sectionsNamed;

    void IndexSections() {
        sectionsNamed.clear();
        for (size_t i = 0; i < sections.size(); ++i)
            if (!sections[i].lines.isEmpty())
                sectionsNamed[sections[i].name].append(i);
    }
    void AddSection(Section section) {
        sectionsNamed[section.name].append(sections.size());
        sections.push_back(std::move(section));
    }
    // The first section of that name, or null.
    const Section* Find(const QByteArray& folded) const {
        auto it = sectionsNamed.constFind(folded);
        return it == sectionsNamed.constEnd() ? nullptr : &sections[it->front()];
    }
    Section* Find(const QByteArray& folded) {
        auto it = sectionsNamed.constFind(folded);
        return it == sectionsNamed.constEnd() ? nullptr : &sections[it->front()];
    }
    // Erases the first section of that name: the next one of the name is reached from now on.
    void EraseFirst(const QByteArray& folded) {
        auto it = sectionsNamed.find(folded);
        if (it == sectionsNamed.end())
            return;
        sections[it->front()] = Section{};
        it->removeFirst();
        if (it->isEmpty())
            sectionsNamed.erase(it);
    }
};

namespace {

QByteArray Folded(const QByteArray& name) { return name.trimmed().toLower(); }

bool IsHeader(const QByteArray& line, QByteArray* name) {
    const QByteArray t = line.trimmed();
    if (!t.startsWith('['))
        return false;
    const qsizetype close = t.indexOf(']');
    *name = Folded(close < 0 ? t.mid(1) : t.mid(1, close - 1));
    return true;
}

// The folded key of a line, or null for a line without "=".
QByteArray KeyOf(const QByteArray& line) {
    const qsizetype eq = line.indexOf('=');
    return eq < 0 ? QByteArray() : Folded(line.left(eq));
}

void IndexKeys(Section& s, qsizetype from = 1) {
    for (qsizetype i = from; i < s.lines.size(); ++i) {
        const QByteArray key = KeyOf(s.lines[i]);
        if (!key.isNull() && !s.firstLineOfKey.contains(key))
            s.firstLineOfKey.insert(key, i);
    }
}

std::shared_ptr<ParsedFile> Parse(const QByteArray& data) {
    auto f = std::make_shared<ParsedFile>();
    QList<QByteArray> lines = data.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the terminator of the last line
    QByteArray name;
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (IsHeader(line, &name))
            f->sections.push_back(Section{name, {line}, {}});
        else if (f->sections.empty())
            f->preamble.append(line); // lines before the first section belong to none
        else
            f->sections.back().lines.append(line);
    }
    for (Section& s : f->sections)
        IndexKeys(s);
    f->IndexSections();
    return f;
}

QByteArray Serialized(const ParsedFile& f) {
    qsizetype total = 0;
    for (const QByteArray& line : f.preamble)
        total += line.size() + 2;
    for (const Section& s : f.sections)
        for (const QByteArray& line : s.lines)
            total += line.size() + 2;
    QByteArray data;
    data.reserve(total);
    const auto append = [&data](const QByteArray& line) {
        data += line;
        data += "\r\n";
    };
    for (const QByteArray& line : f.preamble)
        append(line);
    for (const Section& s : f.sections)
        for (const QByteArray& line : s.lines)
            append(line);
    return data;
}

class ParsedCopies {
public:
    // The file as it is on disk now; null when it does not exist.
    std::shared_ptr<const ParsedFile> Current(const QString& path) {
        const FileStamp stamp = StampOf(path);
        if (!stamp.exists) {
            m_files.remove(path);
            return nullptr;
        }
        auto found = m_files.constFind(path);
        if (found != m_files.constEnd() && (*found)->stamp == stamp)
            return *found;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr; // unreadable counts as missing, as with the system's functions
        std::shared_ptr<ParsedFile> parsed = Parse(file.readAll());
        file.close();
        parsed->stamp = StampOf(path);
        Remember(path, parsed);
        return parsed;
    }

    void Remember(const QString& path, std::shared_ptr<const ParsedFile> parsed) {
        if (m_files.size() >= MaxFiles && !m_files.contains(path))
            m_files.clear();
        m_files.insert(path, std::move(parsed));
    }

    void Forget(const QString& path) { m_files.remove(path); }
    void Clear() { m_files.clear(); }

private:
    static constexpr int MaxFiles = 32;
    QHash<QString, std::shared_ptr<const ParsedFile>> m_files;
};

QMutex g_mutex;
ParsedCopies g_copies;

// Files with a write batch open: their changed copy, written once when the batch ends.
struct OpenBatch {
    int depth = 0;
    std::shared_ptr<ParsedFile> pending; // null until the first write
};
QHash<QString, OpenBatch> g_batches;

// The file as the next read sees it: the batch's pending copy, else the one on disk.
std::shared_ptr<const ParsedFile> Visible(const QString& path) {
    auto batch = g_batches.constFind(path);
    if (batch != g_batches.constEnd() && batch->pending)
        return batch->pending;
    return g_copies.Current(path);
}

// A copy of the file to change: the batch's own one, changed in place, or a fresh copy.
std::shared_ptr<ParsedFile> Changeable(const QString& path) {
    auto batch = g_batches.find(path);
    if (batch != g_batches.end() && batch->pending)
        return batch->pending;
    const auto current = g_copies.Current(path);
    return current ? std::make_shared<ParsedFile>(*current) : std::make_shared<ParsedFile>();
}

void WriteOut(const QString& path, std::shared_ptr<ParsedFile> f) {
    try {
        WriteFileAtomically(path, Serialized(*f));
    } catch (...) {
        g_copies.Forget(path);
        throw;
    }
    f->stamp = StampOf(path);
    g_copies.Remember(path, std::move(f));
}

// The changed copy goes to the batch, or to disk at once.
void Store(const QString& path, std::shared_ptr<ParsedFile> f) {
    auto batch = g_batches.find(path);
    if (batch != g_batches.end()) {
        batch->pending = std::move(f);
        return;
    }
    WriteOut(path, std::move(f));
}

const Section* FindSection(const ParsedFile& f, const QByteArray& section) { return f.Find(Folded(section)); }

} // namespace

namespace {

QByteArray ValueIn(const ParsedFile* f, const QByteArray& section, const QByteArray& key,
                   const QByteArray& defaultValue) {
    const Section* s = f ? FindSection(*f, section) : nullptr;
    const qsizetype line = s ? s->firstLineOfKey.value(Folded(key), -1) : -1;
    if (line < 0)
        return defaultValue.left(MaxReadLength);
    const QByteArray& text = s->lines[line];
    return text.mid(text.indexOf('=') + 1, MaxReadLength);
}

int IntegerIn(const ParsedFile* f, const QByteArray& section, const QByteArray& key, int defaultValue) {
    static const QByteArray missing = QByteArrayLiteral("\x01missing\x01");
    const QByteArray text = ValueIn(f, section, key, missing);
    if (text == missing)
        return defaultValue;
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value <= 0x7fffffffLL)
        value = value * 10 + (text[i++] - '0');
    if (value > 0x7fffffffLL)
        value = 0x7fffffffLL;
    return int(negative ? -value : value);
}

} // namespace

QByteArray ReadString(const QString& file, const QByteArray& section, const QByteArray& key,
                      const QByteArray& defaultValue) {
    QMutexLocker lock(&g_mutex);
    return ValueIn(Visible(file).get(), section, key, defaultValue);
}

int ReadInteger(const QString& file, const QByteArray& section, const QByteArray& key, int defaultValue) {
    QMutexLocker lock(&g_mutex);
    return IntegerIn(Visible(file).get(), section, key, defaultValue);
}

Snapshot::Snapshot(const QString& file) {
    QMutexLocker lock(&g_mutex);
    m_file = Visible(file);
}

Snapshot Snapshot::OfText(const QByteArray& data) {
    Snapshot snapshot;
    snapshot.m_file = Parse(data);
    return snapshot;
}

Snapshot::~Snapshot() = default;

QByteArray Snapshot::ReadString(const QByteArray& section, const QByteArray& key,
                                const QByteArray& defaultValue) const {
    return ValueIn(m_file.get(), section, key, defaultValue);
}

int Snapshot::ReadInteger(const QByteArray& section, const QByteArray& key, int defaultValue) const {
    return IntegerIn(m_file.get(), section, key, defaultValue);
}

void WriteString(const QString& file, const QByteArray& section, const QByteArray& key, const QByteArray& value) {
    QMutexLocker lock(&g_mutex);
    std::shared_ptr<ParsedFile> f = Changeable(file);
    const QByteArray line = key.trimmed() + '=' + value;
    const QByteArray folded = Folded(key);
    Section* found = f->Find(Folded(section));
    if (!found) {
        f->AddSection(Section{Folded(section), {'[' + section.trimmed() + ']', line}, {{folded, 1}}});
    } else {
        Section& s = *found;
        const qsizetype keyLine = s.firstLineOfKey.value(folded, -1);
        if (keyLine >= 0) {
            s.lines[keyLine] = line;
        } else {
            // After the section's last line that is not blank.
            qsizetype at = s.lines.size();
            while (at > 1 && s.lines[at - 1].trimmed().isEmpty())
                --at;
            s.lines.insert(at, line);
            if (at + 1 < s.lines.size()) { // blank lines moved down: renumber
                s.firstLineOfKey.clear();
                IndexKeys(s);
            } else {
                s.firstLineOfKey.insert(folded, at);
            }
        }
    }
    Store(file, std::move(f));
}

void DeleteKey(const QString& file, const QByteArray& section, const QByteArray& key) {
    QMutexLocker lock(&g_mutex);
    const auto current = Visible(file);
    if (!current)
        return;
    const Section* present = FindSection(*current, section);
    if (!present || !present->firstLineOfKey.contains(Folded(key)))
        return;
    std::shared_ptr<ParsedFile> f = Changeable(file);
    Section& s = *f->Find(Folded(section));
    s.lines.removeAt(s.firstLineOfKey.value(Folded(key)));
    s.firstLineOfKey.clear();
    IndexKeys(s);
    Store(file, std::move(f));
}

void EraseSection(const QString& file, const QByteArray& section) {
    QMutexLocker lock(&g_mutex);
    const auto current = Visible(file);
    if (!current)
        return;
    if (!FindSection(*current, section))
        return;
    std::shared_ptr<ParsedFile> f = Changeable(file);
    f->EraseFirst(Folded(section));
    Store(file, std::move(f));
}

WriteBatch::WriteBatch(QString file) : m_file(std::move(file)) {
    QMutexLocker lock(&g_mutex);
    ++g_batches[m_file].depth;
}

WriteBatch::~WriteBatch() {
    if (m_open) {
        try {
            Commit();
        } catch (const QuillonError&) {
            // Already failing: the error that brought us here is the one to report.
        }
    }
}

void WriteBatch::Commit() {
    if (!m_open)
        return;
    m_open = false;
    QMutexLocker lock(&g_mutex);
    auto batch = g_batches.find(m_file);
    if (--batch->depth > 0)
        return; // the outermost batch writes
    std::shared_ptr<ParsedFile> pending = std::move(batch->pending);
    g_batches.erase(batch);
    if (pending)
        WriteOut(m_file, std::move(pending));
}

void DropParsedCopies() {
    QMutexLocker lock(&g_mutex);
    g_copies.Clear();
}

} // namespace IniProfile

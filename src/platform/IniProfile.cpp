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

struct Section {
    int header = 0; // line of "[name]"
    int end = 0;    // first line after the section
    QHash<QByteArray, int> firstLineOfKey;
};

struct ParsedFile {
    FileStamp stamp;
    QList<QByteArray> lines;
    std::vector<Section> sections;
    QHash<QByteArray, int> firstSection; // lower-case name -> index into sections
};

QByteArray Folded(const QByteArray& name) { return name.trimmed().toLower(); }

bool IsHeader(const QByteArray& line, QByteArray* name) {
    const QByteArray t = line.trimmed();
    if (!t.startsWith('['))
        return false;
    const int close = t.indexOf(']');
    *name = Folded(close < 0 ? t.mid(1) : t.mid(1, close - 1));
    return true;
}

void Index(ParsedFile& f) {
    f.sections.clear();
    f.firstSection.clear();
    QByteArray name;
    for (int i = 0; i < f.lines.size(); ++i) {
        const QByteArray& line = f.lines[i];
        if (IsHeader(line, &name)) {
            if (!f.sections.empty())
                f.sections.back().end = i;
            f.sections.push_back(Section{i, int(f.lines.size()), {}});
            if (!f.firstSection.contains(name)) // a repeated section is never reached
                f.firstSection.insert(name, int(f.sections.size()) - 1);
            continue;
        }
        if (f.sections.empty())
            continue; // lines before the first section belong to none
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = Folded(line.left(eq));
        Section& s = f.sections.back();
        if (!s.firstLineOfKey.contains(key))
            s.firstLineOfKey.insert(key, i);
    }
}

QList<QByteArray> SplitLines(const QByteArray& data) {
    QList<QByteArray> lines = data.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the terminator of the last line
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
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
        auto parsed = std::make_shared<ParsedFile>();
        parsed->lines = SplitLines(file.readAll());
        file.close();
        Index(*parsed);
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

const Section* FindSection(const ParsedFile& f, const QByteArray& section) {
    auto it = f.firstSection.constFind(Folded(section));
    return it == f.firstSection.constEnd() ? nullptr : &f.sections[*it];
}

int FindKeyLine(const ParsedFile& f, const QByteArray& section, const QByteArray& key) {
    const Section* s = FindSection(f, section);
    if (!s)
        return -1;
    return s->firstLineOfKey.value(Folded(key), -1);
}

void WriteOut(const QString& path, std::shared_ptr<ParsedFile> f) {
    QByteArray data;
    qsizetype total = 0;
    for (const QByteArray& line : f->lines)
        total += line.size() + 2;
    data.reserve(total);
    for (const QByteArray& line : f->lines) {
        data += line;
        data += "\r\n";
    }
    try {
        WriteFileAtomically(path, data);
    } catch (...) {
        g_copies.Forget(path);
        throw;
    }
    f->stamp = StampOf(path);
    g_copies.Remember(path, std::move(f));
}

void Store(const QString& path, std::shared_ptr<ParsedFile> f) {
    Index(*f);
    auto batch = g_batches.find(path);
    if (batch != g_batches.end()) {
        batch->pending = std::move(f);
        return;
    }
    WriteOut(path, std::move(f));
}

} // namespace

QByteArray ReadString(const QString& file, const QByteArray& section, const QByteArray& key,
                      const QByteArray& defaultValue) {
    QMutexLocker lock(&g_mutex);
    const auto f = Visible(file);
    if (!f)
        return defaultValue.left(MaxReadLength);
    const int line = FindKeyLine(*f, section, key);
    if (line < 0)
        return defaultValue.left(MaxReadLength);
    const QByteArray& text = f->lines[line];
    return text.mid(text.indexOf('=') + 1, MaxReadLength);
}

int ReadInteger(const QString& file, const QByteArray& section, const QByteArray& key, int defaultValue) {
    static const QByteArray missing = QByteArrayLiteral("\x01missing\x01");
    const QByteArray text = ReadString(file, section, key, missing);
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

void WriteString(const QString& file, const QByteArray& section, const QByteArray& key, const QByteArray& value) {
    QMutexLocker lock(&g_mutex);
    const auto current = Visible(file);
    auto f = current ? std::make_shared<ParsedFile>(*current) : std::make_shared<ParsedFile>();
    const QByteArray line = key.trimmed() + '=' + value;
    if (const Section* s = FindSection(*f, section)) {
        const int keyLine = s->firstLineOfKey.value(Folded(key), -1);
        if (keyLine >= 0) {
            f->lines[keyLine] = line;
        } else {
            int last = s->header;
            for (int i = s->header + 1; i < s->end; ++i)
                if (!f->lines[i].trimmed().isEmpty())
                    last = i;
            f->lines.insert(last + 1, line);
        }
    } else {
        f->lines.append('[' + section.trimmed() + ']');
        f->lines.append(line);
    }
    Store(file, std::move(f));
}

void EraseSection(const QString& file, const QByteArray& section) {
    QMutexLocker lock(&g_mutex);
    const auto current = Visible(file);
    if (!current)
        return;
    const Section* s = FindSection(*current, section);
    if (!s)
        return;
    auto f = std::make_shared<ParsedFile>(*current);
    f->lines.remove(s->header, s->end - s->header);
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

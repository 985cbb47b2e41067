#include "game/LoadOrder.h"

#include "formats/TextLines.h"
#include "platform/AtomicWrite.h"
#include "platform/GamePath.h"
#include "platform/IniProfile.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

constexpr int ExtraPatchCount = 100;
// The extender loads at most this many numbered patch archives.
constexpr int MaxNumberedPatches = 1000;

QString Setting(const IniProfile::Snapshot& file, const char* section, const char* key, const char* fallback) {
    const QString value = QString::fromUtf8(file.ReadString(section, key, QByteArray())).trimmed();
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

// A configured name the Windows way ("mods\rpu.dat"), or empty when it is none that stays in the
// game folder: empty, absolute, with a drive letter or a ".." component.
QString RelativeName(QString name) {
    name = name.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (name.endsWith(QLatin1Char('\\')))
        name.chop(1);
    if (name.isEmpty() || name.startsWith(QLatin1Char('\\')) || name.contains(QLatin1Char(':')) ||
        name.contains(QChar(0)))
        return {};
    QStringList parts;
    for (const QString& part : name.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return {};
        if (part != QLatin1String("."))
            parts.append(part);
    }
    return parts.join(QLatin1Char('\\'));
}

class Builder {
public:
    explicit Builder(const QString& gameDirectory)
        : m_game(gameDirectory), m_canonicalGame(QFileInfo(NativePath(gameDirectory)).canonicalFilePath()) {}

    // Puts `name` into the order when it is there and stays in the game folder. `always`: the
    // loose files' folder, part of the order even before it exists, and read as it always was.
    enum class Role { Other, Loose, Master, Mod };
    void Add(const QString& configured, const QString& origin, Role role = Role::Other, int modsOrderLine = 0) {
        const bool always = role == Role::Loose;
        const bool master = role == Role::Master;
        const bool mod = role == Role::Mod;
        const QString name = RelativeName(configured);
        if (name.isEmpty()) {
            skipped.append({configured.trimmed(), origin, true});
            return;
        }
        const QString path = GamePath(m_game, QLatin1Char('\\') + name);
        if (always) {
            AddLayer({GameLayer::Type::Folder, name, path, origin, master, mod, modsOrderLine});
            return;
        }
        const QFileInfo info(path);
        if (!info.exists()) {
            skipped.append({name, origin, false});
            return;
        }
        // A link may lead out of the game folder: what it leads to is not read.
        const QString canonical = info.canonicalFilePath();
        if (m_canonicalGame.isEmpty() || !canonical.startsWith(m_canonicalGame + QLatin1Char('/'))) {
            skipped.append({name, origin, true});
            return;
        }
        AddLayer({info.isDir() ? GameLayer::Type::Folder : GameLayer::Type::Archive, name, path, origin, master, mod,
                  modsOrderLine});
    }

    QList<GameLayer> layers; // highest priority first
    QList<SkippedLayer> skipped;

private:
    void AddLayer(GameLayer layer) {
        // The same file named twice is read where it first stands.
        const QString key = QFileInfo(layer.path).absoluteFilePath();
        if (m_seen.contains(key))
            return;
        m_seen.insert(key);
        layers.append(std::move(layer));
    }

    QString m_game;
    QString m_canonicalGame;
    QSet<QString> m_seen;
};

// The names of mods_order.txt, each with its line number, in the file's order.
QList<std::pair<int, QString>> ModEntries(const QString& file) {
    QFile list(file);
    QList<std::pair<int, QString>> entries;
    if (!list.open(QIODevice::ReadOnly))
        return entries;
    QByteArray bytes = list.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty() || line.contains(';') || line.contains('#'))
            continue;
        entries.append({int(i + 1), QString::fromUtf8(line)});
    }
    return entries;
}

} // namespace

void PutModsOrderLine(const QString& gameDirectory, const QByteArray& line, int before, int remove) {
    const QString path = GamePath(gameDirectory, QStringLiteral("\\mods\\mods_order.txt"));
    QList<QByteArray> lines = ReadWholeFileOrThrow(path).split('\n');
    const bool crlf = std::any_of(lines.cbegin(), lines.cend(), [](const QByteArray& l) { return l.endsWith('\r'); });
    qsizetype at = before - 1;
    QByteArray put = line;
    if (remove > 0 && remove <= lines.size()) {
        const QByteArray removed = lines.takeAt(remove - 1);
        if (put.isEmpty())
            put = removed.endsWith('\r') ? removed.chopped(1) : removed;
        if (remove < before)
            --at;
    }
    // A file that ends with its last line's end splits into a last empty piece: the line goes before it.
    const qsizetype end = !lines.isEmpty() && lines.last().isEmpty() ? lines.size() - 1 : lines.size();
    at = std::clamp<qsizetype>(at, 0, end);
    lines.insert(at, put + (crlf ? "\r" : ""));
    if (at == lines.size() - 1) { // now the last line, after one that had no line end
        lines.last().chop(crlf ? 1 : 0);
        if (at > 0 && crlf && !lines[at - 1].endsWith('\r'))
            lines[at - 1] += '\r';
    }
    WriteFileAtomically(path, lines.join('\n'), {NativePath(gameDirectory), true});
}

QString NumberedPatchName(const QString& pattern, int number) {
    static const QRegularExpression directive(QStringLiteral("%(0?)(\\d?)d"));
    if (pattern.count(QLatin1Char('%')) != 1)
        return pattern;
    const QRegularExpressionMatch match = directive.match(pattern);
    if (!match.hasMatch())
        return pattern;
    const int width = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt();
    const QChar fill = match.captured(1).isEmpty() ? QLatin1Char(' ') : QLatin1Char('0');
    QString result = pattern;
    result.replace(match.capturedStart(), match.capturedLength(), QStringLiteral("%1").arg(number, width, 10, fill));
    return result;
}

void LoadOrder::ChooseMod(const QString& mod) {
    if (mod.isEmpty())
        return;
    // A name of mods_order.txt first, as the game names it.
    const QString name = RelativeName(mod);
    const bool plainName = !name.isEmpty() && !name.contains(QLatin1Char('\\'));
    if (plainName) {
        for (int layer = 0; layer < m_layers.size(); ++layer) {
            const GameLayer& found = m_layers[layer];
            if (!found.mod || found.name.compare(QStringLiteral("mods\\") + name, Qt::CaseInsensitive) != 0)
                continue;
            if (found.type == GameLayer::Type::Archive)
                m_modProblem = Msg::Text(Msg::ModIsArchive).arg(found.name);
            else
                m_loose = layer;
            return;
        }
    }
    // A folder elsewhere: a mod's own repository, on top of the game's order.
    const QFileInfo folder(mod);
    if (!folder.isDir()) {
        m_modProblem = Msg::Text(Msg::NoSuchMod).arg(mod);
        return;
    }
    // A folder laid out like data\ (proto, text or art in it) is the root, even when it holds a
    // data folder too: the game's own data\ keeps data\ai.txt there, and so does a mod's. Else
    // the data folder it holds, if any, is the root (a mod's repository).
    const QString root = folder.absoluteFilePath();
    const auto holds = [&root](const char* name) {
        return QFileInfo(GamePath(root, QLatin1Char('\\') + QLatin1String(name))).isDir();
    };
    const bool likeData = holds("proto") || holds("text") || holds("art");
    const QString path =
        !likeData && holds("data") ? QFileInfo(GamePath(root, QStringLiteral("\\data"))).absoluteFilePath() : root;
    m_layers.prepend(
        {GameLayer::Type::Folder, QDir::toNativeSeparators(path), path, QStringLiteral("--mod"), false, false});
    m_loose = 0;
}

LoadOrder LoadOrder::Read(const QString& gameDirectory, const QString& mod) {
    if (gameDirectory.isEmpty()) { // a mod's repository without the game: its folder alone
        LoadOrder result;
        result.ChooseMod(mod);
        return result;
    }
    const IniProfile::Snapshot config(GamePath(gameDirectory, QStringLiteral("\\fallout2.cfg")));
    const IniProfile::Snapshot extender(GamePath(gameDirectory, QStringLiteral("\\ddraw.ini")));
    Builder order(gameDirectory);

    // The loose files are data\'s, where Quillon reads and writes them; a master_patches naming
    // another folder is read below it.
    const QString masterPatches = Setting(config, "system", "master_patches", "data");
    const bool dataIsMasterPatches =
        RelativeName(masterPatches).compare(QStringLiteral("data"), Qt::CaseInsensitive) == 0;
    order.Add(QStringLiteral("data"),
              dataIsMasterPatches ? QStringLiteral("master_patches") : Msg::Text(Msg::LooseFilesLayer),
              Builder::Role::Loose);
    if (!dataIsMasterPatches)
        order.Add(masterPatches, QStringLiteral("master_patches"));
    const QString critterPatches = Setting(config, "system", "critter_patches", "data");
    if (RelativeName(critterPatches).compare(QStringLiteral("data"), Qt::CaseInsensitive) != 0)
        order.Add(critterPatches, QStringLiteral("critter_patches"));

    // A mod loaded later is searched first; those skipped are said in the file's order.
    const QList<std::pair<int, QString>> mods =
        ModEntries(GamePath(gameDirectory, QStringLiteral("\\mods\\mods_order.txt")));
    const qsizetype skippedBefore = order.skipped.size();
    for (auto mod = mods.crbegin(); mod != mods.crend(); ++mod) {
        const QString name = RelativeName(mod->second);
        order.Add(name.isEmpty() ? mod->second : QStringLiteral("mods\\") + name,
                  Msg::Text(Msg::ModsOrderLine).arg(mod->first), Builder::Role::Mod, mod->first);
    }
    std::reverse(order.skipped.begin() + skippedBefore, order.skipped.end());

    for (int number = ExtraPatchCount - 1; number >= 0; --number) {
        const QByteArray key = "PatchFile" + QByteArray::number(number);
        const QString value = QString::fromUtf8(extender.ReadString("ExtraPatches", key, QByteArray())).trimmed();
        if (!value.isEmpty())
            order.Add(value, QStringLiteral("[ExtraPatches] ") + QString::fromLatin1(key));
    }

    const QString patchFile = QString::fromUtf8(extender.ReadString("Misc", "PatchFile", QByteArray())).trimmed();
    if (!patchFile.isEmpty()) {
        const bool numbered = NumberedPatchName(patchFile, 0) != patchFile;
        const int count =
            numbered ? std::clamp(extender.ReadInteger("Misc", "NumberPatchLoop", 1), 0, MaxNumberedPatches) : 1;
        for (int number = count - 1; number >= 0; --number)
            order.Add(NumberedPatchName(patchFile, number), QStringLiteral("[Misc] PatchFile"));
    }
    order.Add(QStringLiteral("patch000.dat"), QStringLiteral("patch000.dat"));

    order.Add(QStringLiteral("sfall.dat"), QStringLiteral("sfall.dat"));
    order.Add(Setting(config, "system", "critter_dat", "critter.dat"), QStringLiteral("critter_dat"));
    order.Add(QStringLiteral("f2_res.dat"), QStringLiteral("f2_res.dat"));
    order.Add(Setting(config, "system", "master_dat", "master.dat"), QStringLiteral("master_dat"),
              Builder::Role::Master);

    LoadOrder result;
    result.m_layers = order.layers;
    // The game's own archives missing from a folder are no news; what the configuration names is.
    for (const SkippedLayer& skipped : order.skipped)
        if (skipped.outside ||
            (skipped.origin != QLatin1String("sfall.dat") && skipped.origin != QLatin1String("f2_res.dat") &&
             skipped.origin != QLatin1String("patch000.dat")))
            result.m_skipped.append(skipped);
    result.ChooseMod(mod);
    return result;
}

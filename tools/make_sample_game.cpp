// Writes Quillon's sample game folder: make_sample_game <folder> [items] [--loose]
#include "support/SampleGame.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

const char Usage[] = "usage: make_sample_game <folder> [items] [--loose]\n";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Read through Qt, so the application object has to exist first. Element 0 is the program's
    // name, hence the mid(1) below.
    const QStringList args = QCoreApplication::arguments();
    // An option we do not know is never taken for a folder: "--help" would become one.
    for (const QString& arg : args.mid(1))
        if (arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("--loose")) {
            // Help that was asked for goes to stdout with exit code 0, an unknown option to stderr
            // with 2. A negative count such as "-5" also ends here, before the count is read.
            const bool help = arg == QLatin1String("--help") || arg == QLatin1String("-h");
            std::fputs(Usage, help ? stdout : stderr);
            return help ? 0 : 2;
        }
    // With the flag taken out wherever it stands, "--loose out 40" and "out 40 --loose" both leave
    // "out" and "40".
    QStringList positional = args.mid(1);
    positional.removeAll(QStringLiteral("--loose"));
    if (positional.isEmpty() || positional.size() > 2) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const QString folder = positional[0];
    SampleGameOptions options;
    // toInt() gives 0 for text that is no number or does not fit an int, so "abc" is turned down
    // by the check for less than 1.
    if (positional.size() > 1)
        options.items = positional[1].toInt();
    options.looseFiles = args.contains(QStringLiteral("--loose"));
    if (options.items < 1) {
        std::fprintf(stderr, "the number of items must be 1 or more\n");
        return 2;
    }
    try {
        WriteSampleGame(folder, options);
    } catch (const std::exception& e) {
        // Exit code 1 means the writing failed, 2 a bad command line, so a calling script can tell
        // them apart.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("Sample game with %d items written to %s\n", options.items, qPrintable(folder));
    return 0;
}

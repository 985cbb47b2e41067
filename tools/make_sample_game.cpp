// Writes Quillon's sample game folder: make_sample_game <folder> [items] [--loose]
#include "support/SampleGame.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: make_sample_game <folder> [items] [--loose]\n");
        return 2;
    }
    SampleGameOptions options;
    // The count is read only right after the folder, while --loose is found anywhere: "game
    // --loose 10" keeps the default of 42 items.
    if (args.size() > 2 && args[2] != QLatin1String("--loose"))
        options.items = args[2].toInt();
    options.looseFiles = args.contains(QStringLiteral("--loose"));
    // toInt gives 0 for text that is not a number, so "abc" is turned away here as well. Exit code
    // 2 means bad arguments, 1 a failed write.
    if (options.items < 1) {
        std::fprintf(stderr, "the number of items must be 1 or more\n");
        return 2;
    }
    try {
        WriteSampleGame(args[1], options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("Sample game with %d items written to %s\n", options.items, qPrintable(args[1]));
    return 0;
}

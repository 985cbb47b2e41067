// Any bytes as a CSV or JSON file to import: the reading and the checks never crash, and an
// import they let through, applied and exported again (CSV with commas or semicolons, JSON),
// imports as no change at all. (A file with any problem writes nothing: the command only writes
// a plan without problems.)
#include "FuzzItems.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ItemLists lists = FuzzLists();
    static const QList<GameItem> items = [] {
        QList<GameItem> all = FuzzItemsOfEveryType();
        // items.lst may name a file twice, in another letter case too: one file, one item.
        all.append(all[0]);
        all.append(all[3]);
        all.back().fileName = all.back().fileName.toUpper();
        return all;
    }();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const ExchangeFormat format : {ExchangeFormat::Csv, ExchangeFormat::Json}) {
        const ImportPlan plan = PlanImport(items, ReadImportFile(input, format, QStringLiteral("f")), lists,
                                           QStringLiteral("f"));
        if (!plan.problems.isEmpty())
            continue;
        const QList<GameItem> changed = FuzzApplied(items, lists, plan);
        const std::pair<ExchangeFormat, char> exports[] = {
            {ExchangeFormat::Csv, ','}, {ExchangeFormat::Csv, ';'}, {ExchangeFormat::Json, ','}};
        for (const auto& [again, delimiter] : exports) {
            const ImportPlan second = PlanImport(
                changed, ReadImportFile(ExportItems(changed, -1, lists, again, delimiter), again, QStringLiteral("g")),
                lists, QStringLiteral("g"));
            if (!second.problems.isEmpty() || !second.changes.isEmpty())
                std::abort();
        }
    }
    return 0;
}

// Any bytes as a prototype's JSON file for `build`: the reading and the checks never crash, and
// a file they let through, applied and dumped again, builds as no change at all.
#include "FuzzItems.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ItemLists lists = FuzzLists();
    static const QList<GameItem> items = [] {
        QList<GameItem> all = FuzzItemsOfEveryType();
        all.last().item.bytes += QByteArray(5, '\x7F'); // a longer file: bytes past every field
        return all;
    }();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const ImportPlan plan = PlanImportObjects(items, {{QStringLiteral("f.json"), input}}, lists, ProtoKind::Items);
    if (!plan.problems.isEmpty())
        return 0;
    const QList<GameItem> changed = FuzzApplied(items, lists, plan);
    PrototypeSnapshots snapshots(ProtoKind::Items, lists);
    for (const ItemChange& change : plan.changes) {
        const ImportPlan again = PlanImportObjects(
            changed, {{QStringLiteral("g.json"), snapshots.Of(changed[change.item])}}, lists, ProtoKind::Items);
        if (!again.problems.isEmpty() || !again.changes.isEmpty())
            std::abort();
    }
    return 0;
}

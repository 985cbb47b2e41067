#include "game/GameTextLists.h"

#include "game/MessageCache.h"

namespace GameTextLists {
namespace {

const QByteArray None = QByteArrayLiteral("None");

QList<QByteArray> Messages(const QString& cache, int first, int last, int step = 1) {
    QList<QByteArray> rows;
    for (int n = first; n <= last; n += step)
        rows.append(ReadMessageText(cache, n));
    return rows;
}

} // namespace

QList<QByteArray> Perks(const QString& perkCache) { return Messages(perkCache, 101, 219) << None; }

QList<QByteArray> FiringFrames(const QString& miscCache) {
    return QList<QByteArray>{None} + Messages(miscCache, 100, 5000, 100);
}

QList<QByteArray> DamageTypes(const QString& protoCache) { return Messages(protoCache, 250, 256); }

QList<QByteArray> Materials(const QString& protoCache) { return Messages(protoCache, 100, 107); }

QList<QByteArray> Calibers(const QString& protoCache) {
    QList<QByteArray> rows;
    for (int n = 300;; ++n) {
        QByteArray text = ReadMessageText(protoCache, n);
        if (text.isEmpty())
            return rows;
        rows.append(std::move(text));
    }
}

} // namespace GameTextLists

#include "game/GameTextLists.h"

namespace GameTextLists {
namespace {

const QByteArray None = QByteArrayLiteral("None");

QList<QByteArray> Messages(const MessageTexts& texts, int first, int last, int step = 1) {
    QList<QByteArray> rows;
    for (int n = first; n <= last; n += step)
        rows.append(texts.Text(n));
    return rows;
}

} // namespace

QList<QByteArray> Perks(const MessageTexts& perk) { return Messages(perk, 101, 219) << None; }

QList<QByteArray> FiringFrames(const MessageTexts& misc) {
    return QList<QByteArray>{None} + Messages(misc, 100, 5000, 100);
}

QList<QByteArray> DamageTypes(const MessageTexts& proto) { return Messages(proto, 250, 256); }

QList<QByteArray> Materials(const MessageTexts& proto) { return Messages(proto, 100, 107); }

QList<QByteArray> BodyTypes(const MessageTexts& proto) { return Messages(proto, 400, 402); }

QList<QByteArray> KillTypes(const MessageTexts& proto) { return Messages(proto, 1450, 1468); }

QList<QByteArray> Calibers(const MessageTexts& proto) {
    QList<QByteArray> rows;
    for (int n = 300;; ++n) {
        QByteArray text = proto.Text(n);
        if (text.isEmpty())
            return rows;
        rows.append(std::move(text));
    }
}

} // namespace GameTextLists

#include "items/KindLists.h"

#include "platform/Messages.h"

#include <array>

namespace KindLists {

QStringList ElevatorRows() {
    // The engine knows each by its number alone; these are the places its table sends them to.
    static constexpr std::array<const char*, 24> Names = {
        "Brotherhood of Steel main", "Brotherhood of Steel surface", "Master upper", "Master lower",
        "Military base upper", "Military base lower", "Glow upper", "Glow lower",
        "Vault 13", "Necropolis", "Sierra 1", "Sierra 2",
        "Sierra service", "Klamath toxic caves", "Elevator 14", "Vault City",
        "Vault 15 main", "Vault 15 surface", "Navarro northern", "Navarro center",
        "Navarro lab", "Navarro canteen", "San Francisco Shi temple", "Redding Wanamingo mine",
    };
    QStringList rows{Msg::Source(Msg::NoneRow)};
    for (const char* name : Names)
        rows << QLatin1String(name);
    return rows;
}

} // namespace KindLists

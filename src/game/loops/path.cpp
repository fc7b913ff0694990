/*
 * Formats a route as a multi-line log block, passing its three id lists through one shared
 * bracketed formatter.
 */
#include "game/loops/path.h"

#include <sstream>

#include "engine/number_chars.h"

namespace game {

namespace {

// "[1,2,3]", as the log has always shown paths.
template <class List>
std::string listText(const List& list) {
    std::ostringstream out;
    out << '[';
    // Commas go before every item but the first, so an empty list gives "[]".
    bool first = true;
    for (const auto& item : list) {
        if (!first) out << ',';
        out << item;
        first = false;
    }
    out << ']';
    return out.str();
}

}  // namespace

std::string Path::text() const {
    std::ostringstream out;
    // The header holds the three list sizes: four nodes and two components end it in 4-4-2.
    out << "----------Path------" << idPath.size() << '-' << initIdPath.size() << '-'
        << elementPath.size() << '\n'
        << "idPath     :" << listText(idPath) << '\n'
        << "initIdPath :" << listText(initIdPath) << '\n'
        << "elementPath:" << listText(elementPath) << '\n'
        << "RelativeResistance:" << engine::shortestChars(relativePower) << '\n'
        << "--------------------------------\n";
    return out.str();
}

}  // namespace game

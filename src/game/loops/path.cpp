#include "game/loops/path.h"

#include <charconv>
#include <sstream>

#include "game/util/util.h"

namespace game {

namespace {

// The shortest text that reads back as the same number, as the log has always shown shares.
std::string shortestText(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

std::string Path::text() const {
    std::ostringstream out;
    out << "----------Path------" << idPath.size() << '-' << initIdPath.size() << '-'
        << elementPath.size() << '\n'
        << "idPath     :" << Util::getStrList(idPath) << '\n'
        << "initIdPath :" << Util::getStrList(initIdPath) << '\n'
        << "elementPath:" << Util::getStrList(elementPath) << '\n'
        << "RelativeResistance:" << shortestText(relativePower) << '\n'
        << "--------------------------------\n";
    return out.str();
}

}  // namespace game

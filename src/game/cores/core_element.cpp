/*
 * Gives cores their signed current between nets, their reset and their solver node names, reading
 * net ids afresh at each call.
 */
#include "game/cores/core_element.h"

#include "engine/app_log.h"

namespace game {

double CoreElement::currentAlong(int entryNet, int exitNet) const {
    const auto [first, second] = entityTerminals();
    const int firstNet = netIdOf(first), secondNet = netIdOf(second);
    if (firstNet == secondNet) return 0;
    // With terminals on nets 3 and 5 and 0.02 A solved, entering on 3 gives 0.02, on 5 gives
    // -0.02.
    if (entryNet == firstNet && exitNet == secondNet) return current;
    if (entryNet == secondNet && exitNet == firstNet) return -current;
    return 0;
}

void CoreElement::clearSolvedValues() {
    voltage = 0;
    current = 0;
}

std::string CoreElement::solverNodeName(NodeHandle terminal, int gndId, char which) const {
    const int net = netIds_->nodeIdOf(terminal);
    // Element 7 gets "nc7p" or "nc7n", so its loose ends stay apart.
    if (net <= 0) return "nc" + entityNameText() + which;
    if (net == gndId) return "0";
    return std::to_string(net);
}

void CoreElement::logBuilt(const std::string& first, const std::string& second) const {
    APP_LOG(getElementId() << "-" << first << "-" << second);
}

}  // namespace game

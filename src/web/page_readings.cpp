/*
 * Walks the controller's element handles in their stored order and turns each one that still
 * resolves into a JSON record, returning the whole array as text.
 */
#include "web/page_readings.h"

#include <nlohmann/json.hpp>

#include "game/cores/core_element.h"

namespace web {

std::string partReadings(game::GameSession& game) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (game::ElementHandle handle : game.controller.elementsParent().elements) {
        const game::Element* element = game.controller.board().element(handle);
        // A handle with no element behind it gets no record, so the array can be shorter than the
        // handle list.
        if (!element) continue;
        const game::CoreElement* core = element->coreElement.get();
        // A part without a core still gets a record, filled from a value-initialised reading.
        const game::VoltageAndCurrent reading = core ? core->getVAndI() : game::VoltageAndCurrent{};
        list.push_back({{"id", element->elementId},
                        {"type", game::elementTypeName(element->elementType)},
                        {"voltage", reading.voltage},
                        {"current", reading.current},
                        {"lit", game.behaviours.visibleState(handle).lit}});
    }
    return list.dump();
}

}  // namespace web

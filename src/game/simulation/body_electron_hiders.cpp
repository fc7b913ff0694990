/*
 * Keeps an ElectronHider over the body of each element created while this object exists. The
 * creation event adds an entry with the position and turn its area was computed for, and the
 * scene's update compares these with the element to decide whether the area must be computed
 * again. Entries are keyed by handle, so a removed element is noticed when its handle stops being
 * live.
 */
#include "game/simulation/body_electron_hiders.h"

#include <algorithm>
#include <vector>

namespace game {
namespace {

// How far short of each terminal the hidden stretch ends, and how far it reaches across the
// current's path, in blocks.
constexpr float kTerminalClearance = 0.4f;
// Used on an axis along which the terminals do not differ, where a box would otherwise have no
// thickness.
constexpr float kHalfThickness = 0.4f;

}  // namespace

BodyElectronHiders::BodyElectronHiders(engine::Scene& scene, Board& board, ElementsParent& elements,
                                       ElectronParent& electrons)
    : scene_(scene), board_(board), electrons_(electrons) {
    created_ = elements.elementCreated.subscribe([this](Element& element) {
        hiders_[element.handle()] = {
            std::make_unique<ElectronHider>(scene_, electrons_, bodyArea(element)),
            element.position(), element.quarterTurns()};
    });
    frame_ = scene_.onUpdate([this] { refresh(); });
}

engine::BoxShape BodyElectronHiders::bodyArea(const Element& element) const {
    std::vector<engine::Vec3> terminals;
    for (std::size_t i = 0; i < element.endNodes.size(); ++i)
        terminals.push_back(element.terminalWorldPosition(i));
    if (terminals.empty()) return {{element.position().x, element.position().y}, {0, 0}};
    engine::Vec2 low{terminals.front().x, terminals.front().y}, high = low;
    for (const engine::Vec3 t : terminals) {
        low = {std::min(low.x, t.x), std::min(low.y, t.y)};
        high = {std::max(high.x, t.x), std::max(high.y, t.y)};
    }
    const float unit = board_.cellSize() * element.scale();
    // Gives half the box's size on one axis. With a unit of 1 and terminals at x 0 and 3 on the
    // same y, x gives 1.5 - 0.4 = 1.1 and y gives 0.4. Terminals closer than the two clearances
    // give 0, not a negative size.
    const auto half = [unit](float from, float to) {
        const float span = (to - from) * 0.5f;
        return span > 0 ? std::max(0.0f, span - kTerminalClearance * unit) : kHalfThickness * unit;
    };
    return {{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f},
            {half(low.x, high.x), half(low.y, high.y)}};
}

void BodyElectronHiders::refresh() {
    for (auto it = hiders_.begin(); it != hiders_.end();) {
        const Element* element = board_.live(it->first) ? board_.element(it->first) : nullptr;
        if (!element) {
            // Erasing frees the hider with its entry and yields the next one, so the loop must not
            // advance again.
            it = hiders_.erase(it);
            continue;
        }
        Carried& carried = it->second;
        if (!engine::approxEqual(carried.position, element->position()) ||
            carried.quarterTurns != element->quarterTurns()) {
            scene_.colliders().setShape(carried.hider->area(), bodyArea(*element));
            carried.position = element->position();
            carried.quarterTurns = element->quarterTurns();
        }
        ++it;
    }
}

}  // namespace game

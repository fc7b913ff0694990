/*
 * Converts between ElementType and its stored number and name, taking both the names and the valid
 * range from the component table.
 */
#include "game/common/element_type.h"

#include "game/common/component_kinds.h"

namespace game {

std::string_view elementTypeName(ElementType type) {
    // A negative value becomes a huge index here and so also ends as UNKNOWN.
    const auto index = static_cast<std::size_t>(type);
    return index < componentKinds().size() ? componentKinds()[index].name
                                           : std::string_view{"UNKNOWN"};
}

std::optional<ElementType> elementTypeFromInt(std::int64_t value) {
    // Compared in 64 bits before the cast, so a large number cannot wrap into range: 9 is
    // accepted, 10 and -1 are not.
    if (value < 0 || value >= static_cast<std::int64_t>(componentKinds().size()))
        return std::nullopt;
    return static_cast<ElementType>(value);
}

std::optional<ElementType> elementTypeFromName(std::string_view name) {
    for (const ComponentKind& kind : componentKinds()) {
        if (kind.name == name) return kind.type;
    }
    return std::nullopt;
}

}  // namespace game

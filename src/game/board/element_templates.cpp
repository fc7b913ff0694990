/*
 * Builds one template per component kind from the component table and serves them as a span or by
 * type. The array is made on first use and then stays unchanged, so pointers into it remain valid
 * while the program runs.
 */
#include "game/board/element_templates.h"

#include <array>

#include "game/common/component_kinds.h"

namespace game {
namespace {

const std::array<ElementTemplate, kAllElementTypes.size()>& table() {
    static const auto templates = [] {
        std::array<ElementTemplate, kAllElementTypes.size()> made;
        for (const ComponentKind& kind : componentKinds()) {
            // The enum value is the index, so lookups need no search. isDualNode is not listed and
            // keeps its default, true.
            made[static_cast<std::size_t>(kind.type)] = {
                kind.type,
                {kind.footprint.begin(), kind.footprint.end()},
                {kind.terminals.begin(), kind.terminals.end()}};
        }
        return made;
    }();
    return templates;
}

}  // namespace

std::span<const ElementTemplate> elementTemplates() {
    return table();
}

const ElementTemplate& elementTemplate(ElementType type) {
    return table()[static_cast<std::size_t>(type)];
}

}  // namespace game

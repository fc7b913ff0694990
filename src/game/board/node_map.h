#pragma once
// The node map: the node standing at each board position. Keys are copies of block centres and
// compare exactly.
#include <unordered_map>

#include "engine/vec.h"
#include "game/common/board_handles.h"

namespace game {

using NodeMap = std::unordered_map<engine::Vec3, NodeHandle, engine::Vec3Hash>;

}  // namespace game

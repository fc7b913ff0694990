#pragma once
// Handles to the board's scene objects, usable without the board's headers.
#include "engine/handle.h"

namespace game {

class Node;
class Wire;
class Element;

using NodeHandle = engine::Handle<Node>;
using WireHandle = engine::Handle<Wire>;
using ElementHandle = engine::Handle<Element>;

}  // namespace game

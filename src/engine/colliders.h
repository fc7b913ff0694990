#pragma once
// Colliders for point queries and trigger areas. Each collider has a shape (box, circle or
// convex polygon), a tag, a layer (0-31) and an owner value of the caller's choosing.
//
// Hit order, for every query: ascending layer number, then creation order (older first).
// Removal is deferred like every scene object: a removed collider still answers queries until
// the end of the frame.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/callback.h"
#include "engine/handle.h"
#include "engine/pool.h"
#include "engine/vec.h"

namespace engine {

struct BoxShape {
    Vec2 center;
    Vec2 halfExtents;
};
struct CircleShape {
    Vec2 center;
    float radius = 0;
};
struct PolygonShape {
    std::vector<Vec2> points;  // convex, either winding
};
using Shape = std::variant<BoxShape, CircleShape, PolygonShape>;

using LayerMask = std::uint32_t;
constexpr LayerMask layerBit(int layer) {
    return LayerMask{1} << layer;
}
constexpr LayerMask kAllLayers = ~LayerMask{0};

struct Collider {
    Shape shape;
    std::string tag;
    int layer = 0;
    std::uint64_t owner = 0;
    bool isTrigger = false;        // a trigger area reports what enters and leaves it
    bool detectsTriggers = false;  // a body whose centre is tested against trigger areas
    bool enabled = true;
    std::uint64_t sequence = 0;  // creation order, set by the world
};

using ColliderId = Handle<Collider>;

bool containsPoint(const Shape& shape, Vec2 point);
Vec2 centerOf(const Shape& shape);

class Colliders {
  public:
    explicit Colliders(float cellSize = 2.0f) : cellSize_(cellSize) {}

    ColliderId add(Collider collider);
    void setShape(ColliderId id, Shape shape);
    void setEnabled(ColliderId id, bool enabled);
    void remove(ColliderId id);
    const Collider* get(ColliderId id) const { return pool_.get(id); }

    std::optional<ColliderId> overlapPoint(Vec2 point, LayerMask mask = kAllLayers) const;
    std::vector<ColliderId> overlapPointAll(Vec2 point, LayerMask mask = kAllLayers) const;

    // Trigger areas: raised with (trigger, body) when a body's centre enters or leaves.
    Callback<ColliderId, ColliderId> onTriggerEnter;
    Callback<ColliderId, ColliderId> onTriggerExit;
    void updateTriggers();

    // End of frame: free removed colliders.
    void collect();

  private:
    using CellKey = std::int64_t;
    struct CellRange {
        int x0, y0, x1, y1;
        friend bool operator==(const CellRange&, const CellRange&) = default;
    };
    CellKey keyOf(int cx, int cy) const;
    std::optional<CellRange> cellRangeOf(const Shape& shape) const;
    void insertCells(ColliderId id);
    void eraseCells(ColliderId id);
    // Layer first, then creation order: the order queries answer in, and cells keep.
    bool answeredBefore(ColliderId a, ColliderId b) const;

    float cellSize_;
    Pool<Collider> pool_;
    std::unordered_map<CellKey, std::vector<ColliderId>> cells_;
    std::unordered_map<ColliderId, std::vector<CellKey>> cellsOf_;
    std::vector<ColliderId> triggers_;
    std::vector<ColliderId> pendingRemoval_;
    std::vector<std::pair<ColliderId, ColliderId>> touching_;  // (trigger, body)
    std::uint64_t nextSequence_ = 1;
};

}  // namespace engine

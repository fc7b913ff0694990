#include "engine/colliders.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

struct Bounds {
    Vec2 min, max;
};

Bounds boundsOf(const Shape& shape) {
    if (auto* box = std::get_if<BoxShape>(&shape)) {
        return {box->center - box->halfExtents, box->center + box->halfExtents};
    }
    if (auto* circle = std::get_if<CircleShape>(&shape)) {
        const Vec2 r{circle->radius, circle->radius};
        return {circle->center - r, circle->center + r};
    }
    const auto& points = std::get<PolygonShape>(shape).points;
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (Vec2 p : points) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Separating-axis test of a convex polygon against an axis-aligned box, used to keep long
// diagonal wires out of the cells they only cross in bounding box.
bool polygonTouchesBox(const std::vector<Vec2>& poly, Bounds box) {
    const Vec2 corners[4] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 edge = poly[(i + 1) % poly.size()] - poly[i];
        const Vec2 axis{-edge.y, edge.x};
        auto project = [&](Vec2 p) { return axis.x * p.x + axis.y * p.y; };
        float pMin = std::numeric_limits<float>::max(), pMax = std::numeric_limits<float>::lowest();
        for (Vec2 p : poly) {
            pMin = std::min(pMin, project(p));
            pMax = std::max(pMax, project(p));
        }
        float bMin = std::numeric_limits<float>::max(), bMax = std::numeric_limits<float>::lowest();
        for (Vec2 c : corners) {
            bMin = std::min(bMin, project(c));
            bMax = std::max(bMax, project(c));
        }
        if (pMax < bMin || bMax < pMin) return false;
    }
    return true;
}

bool finiteBounds(Bounds b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.y);
}

}  // namespace

bool containsPoint(const Shape& shape, Vec2 p) {
    if (auto* box = std::get_if<BoxShape>(&shape)) {
        return std::abs(p.x - box->center.x) <= box->halfExtents.x &&
               std::abs(p.y - box->center.y) <= box->halfExtents.y;
    }
    if (auto* circle = std::get_if<CircleShape>(&shape)) {
        const Vec2 d = p - circle->center;
        return d.x * d.x + d.y * d.y <= circle->radius * circle->radius;
    }
    const auto& points = std::get<PolygonShape>(shape).points;
    if (points.size() < 3) return false;
    // A polygon without area would pass the sign test below for every point on its line.
    float twiceArea = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        twiceArea += cross(points[i], points[(i + 1) % points.size()]);
    if (std::abs(twiceArea) <= 1e-12f) return false;
    bool anyPositive = false, anyNegative = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float c = cross(points[(i + 1) % points.size()] - points[i], p - points[i]);
        anyPositive |= c > 0;
        anyNegative |= c < 0;
    }
    return !(anyPositive && anyNegative);
}

Vec2 centerOf(const Shape& shape) {
    const Bounds b = boundsOf(shape);
    return {(b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f};
}

Colliders::CellKey Colliders::keyOf(int cx, int cy) const {
    return (static_cast<CellKey>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
}

ColliderId Colliders::add(Collider collider) {
    collider.sequence = nextSequence_++;
    const bool trigger = collider.isTrigger;
    const ColliderId id = pool_.create(std::move(collider));
    insertCells(id);
    if (trigger) triggers_.push_back(id);
    return id;
}

void Colliders::setShape(ColliderId id, Shape shape) {
    Collider* c = pool_.get(id);
    if (!c) return;
    // A box or circle that stays within the same cells (a moving electron, mostly) keeps its
    // cell entries; polygons may touch a different subset of cells, so they are re-filed.
    if (!std::holds_alternative<PolygonShape>(c->shape) &&
        !std::holds_alternative<PolygonShape>(shape)) {
        const auto before = cellRangeOf(c->shape);
        if (before && before == cellRangeOf(shape)) {
            c->shape = std::move(shape);
            return;
        }
    }
    eraseCells(id);
    c->shape = std::move(shape);
    insertCells(id);
}

void Colliders::setEnabled(ColliderId id, bool enabled) {
    if (Collider* c = pool_.get(id)) c->enabled = enabled;
}

void Colliders::remove(ColliderId id) {
    if (!pool_.present(id) || pool_.destroyedThisFrame(id)) return;
    pool_.destroy(id);
    pendingRemoval_.push_back(id);
}

std::optional<Colliders::CellRange> Colliders::cellRangeOf(const Shape& shape) const {
    const Bounds b = boundsOf(shape);
    if (!finiteBounds(b)) return std::nullopt;  // a shape with no finite extent can never be hit
    // Clamp to a sane range so a stray huge shape cannot allocate millions of cells.
    constexpr float kLimit = 1.0e6f;
    return CellRange{
        static_cast<int>(std::floor(std::clamp(b.min.x, -kLimit, kLimit) / cellSize_)),
        static_cast<int>(std::floor(std::clamp(b.min.y, -kLimit, kLimit) / cellSize_)),
        static_cast<int>(std::floor(std::clamp(b.max.x, -kLimit, kLimit) / cellSize_)),
        static_cast<int>(std::floor(std::clamp(b.max.y, -kLimit, kLimit) / cellSize_))};
}

bool Colliders::answeredBefore(ColliderId a, ColliderId b) const {
    const Collider& ca = *pool_.get(a);
    const Collider& cb = *pool_.get(b);
    if (ca.layer != cb.layer) return ca.layer < cb.layer;
    return ca.sequence < cb.sequence;
}

void Colliders::insertCells(ColliderId id) {
    const Collider& c = *pool_.get(id);
    const auto range = cellRangeOf(c.shape);
    if (!range) return;
    const int x0 = range->x0, y0 = range->y0, x1 = range->x1, y1 = range->y1;
    const auto* polygon = std::get_if<PolygonShape>(&c.shape);
    const bool filter = polygon && static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1) > 4;
    auto& keys = cellsOf_[id];
    for (int cx = x0; cx <= x1; ++cx) {
        for (int cy = y0; cy <= y1; ++cy) {
            if (filter) {
                const Bounds cell{{cx * cellSize_, cy * cellSize_},
                                  {(cx + 1) * cellSize_, (cy + 1) * cellSize_}};
                if (!polygonTouchesBox(polygon->points, cell)) continue;
            }
            const CellKey key = keyOf(cx, cy);
            auto& cell = cells_[key];
            // Mostly the newest, so mostly at the end.
            cell.insert(std::upper_bound(
                            cell.begin(), cell.end(), id,
                            [this](ColliderId a, ColliderId b) { return answeredBefore(a, b); }),
                        id);
            keys.push_back(key);
        }
    }
}

void Colliders::eraseCells(ColliderId id) {
    auto it = cellsOf_.find(id);
    if (it == cellsOf_.end()) return;
    for (CellKey key : it->second) {
        auto cell = cells_.find(key);
        if (cell == cells_.end()) continue;
        std::erase(cell->second, id);
        if (cell->second.empty()) cells_.erase(cell);
    }
    cellsOf_.erase(it);
}

std::vector<ColliderId> Colliders::overlapPointAll(Vec2 point, LayerMask mask) const {
    std::vector<ColliderId> hits;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return hits;
    const int cx = static_cast<int>(std::floor(std::clamp(point.x, -1.0e6f, 1.0e6f) / cellSize_));
    const int cy = static_cast<int>(std::floor(std::clamp(point.y, -1.0e6f, 1.0e6f) / cellSize_));
    // A point on a cell edge belongs to the shapes of both cells: look at the neighbours too
    // when it sits exactly on a boundary.
    const float fx = point.x / cellSize_ - static_cast<float>(cx);
    const float fy = point.y / cellSize_ - static_cast<float>(cy);
    const int xs[2] = {cx, fx == 0.0f ? cx - 1 : cx};
    const int ys[2] = {cy, fy == 0.0f ? cy - 1 : cy};
    // Each cell keeps its colliders in query order, so a cell's hits come out sorted and at most
    // four sorted runs are merged: the query costs what its hits do, however many there are.
    for (int ix = 0; ix < (xs[1] != xs[0] ? 2 : 1); ++ix) {
        for (int iy = 0; iy < (ys[1] != ys[0] ? 2 : 1); ++iy) {
            const auto cell = cells_.find(keyOf(xs[ix], ys[iy]));
            if (cell == cells_.end()) continue;
            const auto runStart = static_cast<std::ptrdiff_t>(hits.size());
            for (ColliderId id : cell->second) {
                const Collider* c = pool_.get(id);
                if (!c || !c->enabled || c->isTrigger || !(mask & layerBit(c->layer))) continue;
                if (containsPoint(c->shape, point)) hits.push_back(id);
            }
            std::inplace_merge(hits.begin(), hits.begin() + runStart, hits.end(),
                               [this](ColliderId a, ColliderId b) { return answeredBefore(a, b); });
        }
    }
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    return hits;
}

std::optional<ColliderId> Colliders::overlapPoint(Vec2 point, LayerMask mask) const {
    auto hits = overlapPointAll(point, mask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

void Colliders::updateTriggers() {
    // Trigger areas are few and bodies (electrons) many, so each area looks through its own
    // cells: every body whose centre lies in the area shares the cell of that centre with it.
    std::vector<std::pair<ColliderId, ColliderId>> now;
    for (ColliderId t : triggers_) {
        const Collider* trigger = pool_.get(t);
        if (!trigger || !trigger->enabled || pool_.destroyedThisFrame(t)) continue;
        const auto keys = cellsOf_.find(t);
        if (keys == cellsOf_.end()) continue;
        for (CellKey key : keys->second) {
            const auto cell = cells_.find(key);
            if (cell == cells_.end()) continue;
            for (ColliderId body : cell->second) {
                const Collider* b = pool_.get(body);
                if (b && b->detectsTriggers && b->enabled && !pool_.destroyedThisFrame(body) &&
                    containsPoint(trigger->shape, centerOf(b->shape))) {
                    now.emplace_back(t, body);
                }
            }
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    for (const auto& pair : touching_) {
        if (!std::binary_search(now.begin(), now.end(), pair))
            onTriggerExit.raise(pair.first, pair.second);
    }
    for (const auto& pair : now) {
        if (!std::binary_search(touching_.begin(), touching_.end(), pair)) {
            onTriggerEnter.raise(pair.first, pair.second);
        }
    }
    touching_ = std::move(now);
}

void Colliders::collect() {
    bool triggerRemoved = false;
    for (ColliderId id : pendingRemoval_) {
        eraseCells(id);
        const Collider* collider = pool_.get(id);
        triggerRemoved = triggerRemoved || (collider && collider->isTrigger);
    }
    // One pass over the trigger list for the whole frame: a board cleared for an undo removes
    // every trigger at once, and a pass per trigger would cost the square of their number.
    if (triggerRemoved)
        std::erase_if(triggers_, [this](ColliderId id) { return pool_.destroyedThisFrame(id); });
    pendingRemoval_.clear();
    pool_.collect();
}

}  // namespace engine

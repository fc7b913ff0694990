/*
 * Maps world points to blocks by subtracting the origin, dividing by the cell size and rounding
 * down, then reads or writes one slot of a flat array. The overloads taking a position go through
 * GetXY and then the index versions, where a single bounds check guards the array. The array keeps
 * its size after construction, so block pointers handed out stay good as long as the grid lives.
 */
#include "game/board/grid_v2.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

// Rounds down instead of towards zero, so -0.5 becomes -1 and falls outside the grid rather than
// into block 0. The range is compared in double, which holds both int32 limits exactly; converting
// a value beyond them would be undefined.
std::optional<std::int32_t> floorToIndex(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double floored = std::floor(static_cast<double>(value));
    if (floored < std::numeric_limits<std::int32_t>::min() ||
        floored > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(floored);
}

}  // namespace

bool GridBlock::equals(const GridBlock* gridBlock) const {
    return gridBlock && engine::approxEqual(center, gridBlock->center);
}

// Negative sizes become 0 before they are multiplied, as a negative value cast to size_t would ask
// for a huge array.
GridV2::GridV2(std::int32_t width, std::int32_t height, float cellSize, Vec3 originPosition)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      cellSize_(cellSize),
      origin_(originPosition),
      gridArray_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

Vec3 GridV2::GetWorldPosition(std::int32_t x, std::int32_t y) const {
    return origin_ + Vec3{static_cast<float>(x) * cellSize_, static_cast<float>(y) * cellSize_, 0};
}

// With cell size 2 and origin zero, (7, 1) gives 3.5 and 0.5, hence block (3, 0). The index may
// still lie outside the grid; inside decides that later.
std::optional<GridIndex> GridV2::GetXY(Vec3 worldPosition) const {
    const auto x = floorToIndex((worldPosition.x - origin_.x) / cellSize_);
    const auto y = floorToIndex((worldPosition.y - origin_.y) / cellSize_);
    if (!x || !y) return std::nullopt;
    return GridIndex{*x, *y};
}

bool GridV2::inside(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
}

void GridV2::SetValue(std::int32_t x, std::int32_t y, const GridBlock& gridBlock) {
    if (!inside(x, y)) return;
    // Columns are stored one after another: at height 200, block (3, 5) sits in slot 605.
    gridArray_[static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
               static_cast<std::size_t>(y)] = gridBlock;
    if (OnGridValueChanged.hasSubscribers()) OnGridValueChanged.raise(*this, {x, y});
}

void GridV2::SetValue(Vec3 worldPosition, const GridBlock& gridBlock) {
    if (const auto xy = GetXY(worldPosition)) SetValue(xy->x, xy->y, gridBlock);
}

GridBlock* GridV2::GetValue(std::int32_t x, std::int32_t y) {
    if (!inside(x, y)) return nullptr;
    auto& slot = gridArray_[static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
                            static_cast<std::size_t>(y)];
    return slot ? &*slot : nullptr;
}

const GridBlock* GridV2::GetValue(std::int32_t x, std::int32_t y) const {
    // The cast is sound because the non-const overload changes nothing.
    return const_cast<GridV2*>(this)->GetValue(x, y);
}

GridBlock* GridV2::GetValue(Vec3 worldPosition) {
    const auto xy = GetXY(worldPosition);
    return xy ? GetValue(xy->x, xy->y) : nullptr;
}

const GridBlock* GridV2::GetValue(Vec3 worldPosition) const {
    return const_cast<GridV2*>(this)->GetValue(worldPosition);
}

// A width of 1.2 gives 2. Non-finite widths, and those that round up to more than a million, fall
// back to 1.
std::int32_t GridBlocksParent::getGridBlockWidth() const {
    if (!std::isfinite(templateColliderWidth) || templateColliderWidth <= 1.0f) return 1;
    const double width = std::ceil(static_cast<double>(templateColliderWidth));
    if (width > 1.0e6) return 1;
    return static_cast<std::int32_t>(width);
}

}  // namespace game

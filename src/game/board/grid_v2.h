#pragma once
// The board's square grid of blocks. Blocks are plain data in a dense array: finding the block
// under a point is two divisions and an array read, with no physics involved.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/callback.h"
#include "engine/vec.h"

namespace game {

using engine::Vec3;

struct GridBlock {
    Vec3 center;              // the block's world position, fixed when the block is made
    bool hasElement = false;  // written only by the element registry

    // Approximate equality of the two centres; false for no block.
    bool equals(const GridBlock* gridBlock) const;
};

struct GridIndex {
    std::int32_t x = 0, y = 0;
};

struct OnGridValueChangedEventArgs {
    std::int32_t x = 0, y = 0;
};

class GridV2 {
  public:
    GridV2(std::int32_t width, std::int32_t height, float cellSize, Vec3 originPosition);

    std::int32_t GetWidth() const { return width_; }
    std::int32_t GetHeight() const { return height_; }
    float GetCellSize() const { return cellSize_; }
    Vec3 GetOriginPosition() const { return origin_; }

    // Lower-left corner of block (x, y), not its centre.
    Vec3 GetWorldPosition(std::int32_t x, std::int32_t y) const;
    // The index of the block containing the point; none when the point is not finite or its
    // index does not fit, so a far-away point is simply outside the grid.
    std::optional<GridIndex> GetXY(Vec3 worldPosition) const;

    // Writes outside the grid are ignored.
    void SetValue(std::int32_t x, std::int32_t y, const GridBlock& gridBlock);
    void SetValue(Vec3 worldPosition, const GridBlock& gridBlock);
    // Null outside the grid or where no block was set.
    GridBlock* GetValue(std::int32_t x, std::int32_t y);
    const GridBlock* GetValue(std::int32_t x, std::int32_t y) const;
    GridBlock* GetValue(Vec3 worldPosition);
    const GridBlock* GetValue(Vec3 worldPosition) const;

    engine::Callback<const GridV2&, OnGridValueChangedEventArgs> OnGridValueChanged;

  private:
    bool inside(std::int32_t x, std::int32_t y) const;

    std::int32_t width_, height_;
    float cellSize_;
    Vec3 origin_;
    std::vector<std::optional<GridBlock>> gridArray_;  // [x * height + y]
};

// The holder of the block objects: its template's collider width gives the cell size.
struct GridBlocksParent {
    float templateColliderWidth = 1.0f;

    // The width rounded up to a whole number; at least 1, so a broken template cannot make an
    // empty or inverted grid.
    std::int32_t getGridBlockWidth() const;
};

}  // namespace game

#pragma once
// The board model: the grid, the board's objects and the element registry, and every edit a
// player can make as one complete operation. Each operation takes what it acts on, changes the
// board or nothing, and answers the command that replays it exactly (nothing when refused).
// apply() runs a command and records what it applied, once: live edits, undo, redo and rebuilds
// all go through it, so a replay acts exactly like the edit it replays. A level's setup puts its
// prepared parts down with the same placement and records them at the same one point.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "game/board/elements_parent.h"
#include "game/board/grid_v2.h"
#include "game/commands/command.h"
#include "game/common/element_level_data.h"

namespace game {

class EditRecorder;

struct BoardSettings {
    std::int32_t xGridBlockCount = 200;
    std::int32_t yGridBlockCount = 200;
    GridBlocksParent gridBlocksParent;
};

class BoardModel {
  public:
    explicit BoardModel(engine::Scene& scene, BoardSettings settings = {});
    BoardModel(const BoardModel&) = delete;
    BoardModel& operator=(const BoardModel&) = delete;

    GridV2& grid() { return grid_; }
    const GridV2& grid() const { return grid_; }
    Board& board() { return board_; }
    const Board& board() const { return board_; }
    ElementsParent& parts() { return parts_; }
    const ElementsParent& parts() const { return parts_; }

    // Where applied edits are recorded; null records nothing.
    void recordInto(EditRecorder* recorder) { recorder_ = recorder; }
    // Whether a delete may take a component (a challenge level's components stay); without a
    // rule every component may go.
    std::function<bool()> partsMayBeRemoved;

    // Runs the command; answers whether it changed the board, in which case the command as
    // applied was recorded.
    bool apply(const Command& command);

    // A wire between the blocks at the two points: new free nodes where there are none, wires
    // whose body passes under either end split there. Refused off the grid, on an element's
    // block without a terminal, from a point to itself, and over a wire joining the same two.
    [[nodiscard]] std::optional<Draw> addWire(engine::Vec3 from, engine::Vec3 to);
    // The free node on the block at `from` to the block at `to` when nothing stands there
    // (no element, node or other wire); it stays put otherwise, and the move is still an edit.
    [[nodiscard]] std::optional<Move> moveNode(engine::Vec3 from, engine::Vec3 to);
    // A node or an element, whichever stands on the block at `from`.
    [[nodiscard]] std::optional<Move> move(engine::Vec3 from, engine::Vec3 to);
    // What the delete tool picks at the point: a free node, an element or a wire.
    [[nodiscard]] std::optional<Delete> remove(engine::Vec3 at);

    struct RemovalPick {
        NodeHandle node;
        ElementHandle element;
        WireHandle wire;
        bool any() const { return node || element || wire; }
    };
    // What remove(at) would take, by the one rule the highlight follows too.
    RemovalPick pickForRemoval(engine::Vec3 point) const;

    // Every element, node and wire goes; the node map ends empty. The id counters go on.
    void clear();

    // A level's prepared components, one per entry, left to right in the row ten below the
    // top, each applied as an added element. Runs across frames (each component gets its setup
    // time); no other edit may run until it ends. An entry without a template is skipped; a
    // component the row has no room for is dropped and ends the placing.
    engine::Routine placeLevelElements(std::vector<ElementLevelData> levelDataList);

    // Whether a wire whose body passes over the block's centre does not end on the node.
    bool hasWireOver(const GridBlock& gridBlock, NodeHandle own) const;

  private:
    // Whether a live wire other than `except` joins the two nodes.
    bool joinedByWire(const Node& from, NodeHandle to, WireHandle except) const;
    NodeHandle createFreeNode(const GridBlock& gridBlock);
    void splitWiresUnder(NodeHandle node);
    void record(const Command& command);

    GridV2 grid_;
    Board board_;
    ElementsParent parts_;
    EditRecorder* recorder_ = nullptr;
};

}  // namespace game

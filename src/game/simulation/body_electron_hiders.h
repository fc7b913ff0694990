#pragma once
// Every component's body hides the electrons passing through it, as if the current ran inside a
// tube between its terminals: the LED, the bands and the switch stay visible while it flows.
#include <map>
#include <memory>

#include "engine/scene.h"
#include "game/board/board.h"
#include "game/board/elements_parent.h"
#include "game/electrons/electron_hider.h"

namespace game {

class BodyElectronHiders {
  public:
    BodyElectronHiders(engine::Scene& scene, Board& board, ElementsParent& elements,
                       ElectronParent& electrons);
    BodyElectronHiders(const BodyElectronHiders&) = delete;
    BodyElectronHiders& operator=(const BodyElectronHiders&) = delete;

    // The area between a component's terminals, short of the terminals themselves so electrons
    // show as they reach the part and leave it.
    engine::BoxShape bodyArea(const Element& element) const;

  private:
    struct Carried {
        std::unique_ptr<ElectronHider> hider;
        engine::Vec3 position;
        int quarterTurns = 0;
    };
    // Follows moved and turned components and drops the areas of removed ones.
    void refresh();

    engine::Scene& scene_;
    Board& board_;
    ElectronParent& electrons_;
    std::map<ElementHandle, Carried> hiders_;
    engine::Subscription created_, frame_;
};

}  // namespace game

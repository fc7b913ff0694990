#pragma once
// Where the pointer is in the world, and auto mode: an override that makes the pointer appear to
// stand at a recorded position, so a replayed edit acts exactly as the player's gesture did.
// Every lookup of what is under the pointer goes through GetMouseWorldPosition.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/vec.h"

namespace game {

using engine::Vec3;

class Util {
  public:
    Util() = delete;

    static inline bool isAutoMode = false;
    static inline Vec3 autoPosition{};

    // Set by the input layer each time the pointer moves (pixels, origin bottom-left) and by
    // the scene for its main camera.
    static inline Vec3 pointerScreenPosition{};
    static inline const engine::OrthoCamera* mainCamera = nullptr;

    static void enableAutoMode(Vec3 autoPos) {
        autoPosition = autoPos;
        isAutoMode = true;
    }
    static void disableAutoMode() { isAutoMode = false; }

    static Vec3 GetMouseWorldPosition();
    static Vec3 GetMouseWorldPositionWithZ(Vec3 screenPosition,
                                           const engine::OrthoCamera* worldCamera);

    template <class Parent>
    static auto getFirstLevelChildren(const Parent& parent) {
        return std::vector(parent.children().begin(), parent.children().end());
    }

    template <class List>
    static std::string getStrList(const List& list) {
        std::ostringstream out;
        out << '[';
        bool first = true;
        for (const auto& item : list) {
            if (!first) out << ',';
            out << item;
            first = false;
        }
        out << ']';
        return out.str();
    }

    template <class A, class B>
    static bool comparePrimitiveLists(const A& list1, const B& list2) {
        return std::equal(list1.begin(), list1.end(), list2.begin(), list2.end());
    }
};

}  // namespace game

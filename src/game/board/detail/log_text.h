#pragma once
// Booleans in log lines read "True" and "False", as the game's logs always have.
namespace game::detail {

inline const char* boolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace game::detail

#pragma once
// 32-bit floats as stored text: the shortest digits that read back to the same float, whole
// values with ".0" so a stored 90 reads as a float and not an integer to other JSON readers.
#include <string>

namespace game {

// Non-finite values have no JSON form; they are written as null so a reader refuses them
// instead of seeing a plausible number.
std::string formatFloat32(float value);

}  // namespace game

#pragma once
// Whether a level's text gives a resistance away: the value written as a player or an author
// would write it ("1k", "1 kΩ", "1000 ohms", "4.7k", "1,5k", a bare "220").
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The first piece of `text` that names `ohms`, as it stands in the text; none when no number
// in the text reads as that resistance. Numbers with another unit ("9 V", "20 mA") and digits
// inside names ("R1", "L2") are not resistances.
std::optional<std::string> resistanceNamedIn(std::string_view text, float ohms);

}  // namespace game

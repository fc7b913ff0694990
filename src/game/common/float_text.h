#pragma once
// Floats as stored text, shared by the circuit command string and the save file: the shortest
// digits that read back to the same value, whole values with ".0" so a stored 90 reads as a
// float and not an integer to other JSON readers. Finite values only: each format has its own
// rule for the rest.
#include <string>

namespace game {

std::string formatShortest(float value);
std::string formatShortest(double value);
// A float as the double its shortest text reads as, for reports in JSON: 0.1 rather than
// 0.10000000149011612.
double asWritten(float value);

}  // namespace game

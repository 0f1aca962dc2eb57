#pragma once
// Floats as the shortest decimal text that reads back as the same float, as std::to_chars writes
// it: plain or exponent notation, whichever is shorter (plain on a tie); "inf", "-inf", "nan".
// Labels and logs use it, so that a value reads the same on every build of the game.
#include <string>

std::string ShortestFloatText(float value);

namespace FloatTextDetail {
/// The same text computed from printf and strtof alone, for a standard library whose to_chars
/// has no float overload (the browser build's). ShortestFloatText uses it there.
std::string FromPrintf(float value);
}  // namespace FloatTextDetail

#pragma once
#include <cstdint>

/// Which view the player's camera shows: following the character on land, or the boat at sea.
enum class CameraType : std::int32_t { Walk = 0, Ship = 1 };

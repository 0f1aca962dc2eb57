#pragma once
#include "framework/game_system.h"

/// Debug actions for trying out the economy, bound to debug buttons. Neither saves: the change
/// is written with the next ordinary save, if any.
class Cheat final : public Tolvar::GameSystem {
    TOLVAR_GAME_SYSTEM(Cheat)
public:
    static constexpr int kMoney = 100;

    /// 100 more money, and the money display is told.
    void AddMoney();
    /// One fish level more, and the fish are told.
    void AddFishLevel();
};

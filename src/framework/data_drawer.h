#pragma once
// Watching the live records while the game runs: DatasDrawer hangs one drawer per record below
// itself, and a debug inspector (the front end's) finds them as ordinary components and shows
// their `data`. They change nothing.
#include "framework/bootstrap.h"
#include "framework/game_data.h"
#include "framework/save/player_data.h"
#include "platform/scene/component.h"

namespace Tolvar {

template <class T>
class DataDrawer : public Component {
public:
    T* data = nullptr;
    void SetData(T* value) { data = value; }
};

class PlayerDataDrawer final : public DataDrawer<PlayerData> {};
class GameDataDrawer final : public DataDrawer<GameData> {};

class DatasDrawer final : public Component {
public:
    // Starts right after Bootstrap, whose start-up offers the records.
    DatasDrawer() { executionOrder = Bootstrap::kExecutionOrder + 1; }
    void Start() override;
};

}  // namespace Tolvar

#pragma once
#include "player/player_transfer_state.h"

/// Landing: the boat model returns to the default layer and the walk camera goes live; the
/// character turns to the shore edge, jumps onto it and walks to the exit point, where he leaves
/// the seat's hierarchy and gets a dynamic body again. It takes 0.15 + 0.3 + 1 + 1.5 = 2.95 s.
class PlayerToWalkState final : public PlayerTransferState {
public:
    /// The layer of the boat model while nobody is aboard.
    static constexpr int kAshoreLayer = 0;

    using PlayerTransferState::PlayerTransferState;

private:
    Routine TransferRoutine() override;
};

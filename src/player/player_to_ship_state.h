#pragma once
#include "player/player_transfer_state.h"

/// Boarding: the character walks to the shore edge, turns to the seat, jumps onto it and sits;
/// then the ship camera goes live and the boat model moves to the aboard layer. Before it starts,
/// the board event has already parented him to the seat and swapped the physics flags.
class PlayerToShipState final : public PlayerTransferState {
public:
    /// The layer of the boat model while the character is aboard.
    static constexpr int kAboardLayer = 6;

    using PlayerTransferState::PlayerTransferState;

private:
    Routine TransferRoutine() override;
};

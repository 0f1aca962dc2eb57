#pragma once

namespace Tolvar {

/// The per-run shared record, created new at every start-up and never saved.
class GameData {};

}  // namespace Tolvar

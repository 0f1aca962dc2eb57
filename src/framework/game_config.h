#pragma once

namespace Tolvar {

/// The shared configuration asset handed to every system's `config` field. It carries nothing
/// yet; a game puts its global tuning in a subclass.
class GameConfig {
public:
    virtual ~GameConfig() = default;
};

}  // namespace Tolvar

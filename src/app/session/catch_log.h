#pragma once
// Counts the fish that land on the boat's stack by who caught them: the boat itself (a free fish
// that touched its catch volume) or an animal (a fish an animal took as its meal stays marked as
// eaten until it swims again). A fish that comes back aboard without having been free in between
// (a full shop hands back what it has no room for) was counted when it was caught, and is not
// again. Read after every frame; it keeps what it saw last so that a steady frame allocates nothing.
#include <vector>

class BoatStack;
class IStackableItem;
class World;
namespace Tolvar {
class Bootstrap;
}

class CatchLog {
public:
    explicit CatchLog(World& world);
    CatchLog(const CatchLog&) = delete;
    CatchLog& operator=(const CatchLog&) = delete;

    /// Looks at the boat's stack: every fish that has landed since the last call is counted.
    /// Call once the scene is built and after every frame.
    void Follow();

    int byBoat() const { return byBoat_; }
    int byAnimals() const { return byAnimals_; }

private:
    World& world_;
    const Tolvar::Bootstrap* game_ = nullptr;
    const BoatStack* stack_ = nullptr;
    std::vector<const IStackableItem*> seen_;
    // Fish that left the boat's stack and may come back to it: forgotten once they are bound for
    // another stack or back in their pool (a fish caught again after that is a new catch).
    std::vector<const IStackableItem*> ashore_;
    int byBoat_ = 0;
    int byAnimals_ = 0;
};

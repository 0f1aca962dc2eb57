#pragma once
// Notes every sale the fish shops make, for the report, as each shop announces it: when the money
// was credited, how many fish went and how much they paid.
#include <vector>

#include "app/session/report.h"

class World;
namespace Tolvar {
class Bootstrap;
}

class SalesLog {
public:
    /// Must be destroyed after `world`'s scene (the shops hold its handlers).
    explicit SalesLog(World& world);
    SalesLog(const SalesLog&) = delete;
    SalesLog& operator=(const SalesLog&) = delete;

    /// Listens to the shops of the game in the scene. Call once the scene is built and after every
    /// frame: a scene loaded anew is a new game with shops of its own.
    void Follow();
    const std::vector<SaleRecord>& sales() const { return sales_; }

private:
    World& world_;
    const Tolvar::Bootstrap* game_ = nullptr;
    std::vector<SaleRecord> sales_;
};

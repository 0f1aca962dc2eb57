#pragma once
// Notes every sale the fish shops make, for the report: when the money was credited, how many
// fish went and how much they paid.
#include <vector>

#include "app/report.h"

class World;

class SalesRecorder {
public:
    explicit SalesRecorder(World& world);
    ~SalesRecorder();
    SalesRecorder(const SalesRecorder&) = delete;
    SalesRecorder& operator=(const SalesRecorder&) = delete;

    /// Called after every frame.
    void AfterFrame();
    const std::vector<SaleRecord>& sales() const { return sales_; }

private:
    World& world_;
    std::vector<SaleRecord> sales_;
};

#pragma once
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "pooling/pool_interfaces.h"

/// Makes plain objects through their constructor, always with the same arguments:
///   Pool<Bullet> pool(std::make_unique<Factory<Bullet, int>>(damage), 8);
/// The factory owns everything it made, so the objects live exactly as long as their pool.
template <class T, class... Args>
class Factory final : public IFactory<T> {
public:
    explicit Factory(Args... args) : _args(std::move(args)...) {}

    T* CreatePoolObject() override {
        _created.push_back(std::apply([](const auto&... a) { return std::make_unique<T>(a...); }, _args));
        return _created.back().get();
    }

private:
    const std::tuple<Args...> _args;
    std::vector<std::unique_ptr<T>> _created;
};

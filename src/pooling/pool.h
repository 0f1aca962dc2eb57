#pragma once
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "pooling/pool_interfaces.h"

/// Recycles objects made by a factory. Idle objects wait in arrival order and are handed out from
/// the front, so the one returned earliest is reused first and pre-filled ones go before returned
/// ones. The pool never refuses and never caps: an empty pool makes a new object.
///
/// The pool owns its factory. Its objects keep a pointer to it, so it must outlive their use (the
/// spawner that owns a pool owns the objects' scene too).
template <class T>
class Pool final : public IPool<T> {
    static_assert(std::is_base_of_v<IPooledObject, T>, "a pool holds pooled objects");

public:
    /// Pre-fills the pool with `amountObject` new objects.
    Pool(std::unique_ptr<IFactory<T>> factory, int amountObject) : _factory(std::move(factory)) {
        if (!_factory) throw std::invalid_argument("Pool needs a factory");
        if (amountObject > 0) _pooledObjects.reserve(static_cast<size_t>(amountObject));
        for (int i = 0; i < amountObject; ++i) _pooledObjects.push_back(NewPoolObject());
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    /// The front idle object (a new one if none is idle), initialised.
    T* Pull() override {
        if (_pooledObjects.empty()) _pooledObjects.push_back(NewPoolObject());
        T* pooled = _pooledObjects.front();
        // Out of the list before Initialize: its enable hooks may pull or push on this pool.
        _pooledObjects.erase(_pooledObjects.begin());
        pooled->Initialize();
        return pooled;
    }

    /// Appends the object to the idle ones. No check that it came from here or was in use.
    void Push(IPooledObject* pooledObject) override {
        T* pooled = dynamic_cast<T*>(pooledObject);
        if (!pooled) throw std::invalid_argument("Pool.Push: the object is not of this pool's type");
        _pooledObjects.push_back(pooled);
    }

    /// How many objects are idle.
    int Count() const { return static_cast<int>(_pooledObjects.size()); }

private:
    T* NewPoolObject() {
        T* pooled = _factory->CreatePoolObject();
        pooled->SetParentPool(this);
        // Room for every object this pool ever made, so pushing them back never grows the list.
        ++_created;
        if (_pooledObjects.capacity() < _created)
            _pooledObjects.reserve(std::max<std::size_t>(_created, _pooledObjects.capacity() * 2));
        return pooled;
    }

    const std::unique_ptr<IFactory<T>> _factory;
    std::vector<T*> _pooledObjects;
    std::size_t _created = 0;
};

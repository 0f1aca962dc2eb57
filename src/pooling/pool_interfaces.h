#pragma once
// The pooling contracts. A pool hands out objects its factory made and takes them back; a pooled
// object knows its pool and puts itself back.

class IPooledObject;

template <class T>
class IFactory {
public:
    virtual ~IFactory() = default;
    /// A new object; the factory (or the scene, for scene components) keeps ownership.
    virtual T* CreatePoolObject() = 0;
};

/// IPool<> takes any pooled object back; IPool<T> also hands out T. (One name for both, as a
/// class and a class template cannot share a name.)
template <class T = void>
class IPool;

template <>
class IPool<void> {
public:
    virtual ~IPool() = default;
    virtual void Push(IPooledObject* pooledObject) = 0;
};

template <class T>
class IPool : public IPool<> {
public:
    virtual T* Pull() = 0;
};

class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void ReturnToPool() = 0;
    virtual void Initialize() = 0;
    /// Pools call this with themselves; the object only needs the untyped side to push itself back.
    template <class T>
    void SetParentPool(IPool<T>* parent) {
        SetParentPool(static_cast<IPool<>*>(parent));
    }
    virtual void SetParentPool(IPool<>* parent) = 0;
};

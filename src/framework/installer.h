#pragma once
#include "platform/scene/component.h"

namespace Tolvar {

/// A start-up step. Bootstrap runs every active installer once, by ascending Order.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual int Order() const = 0;
    virtual void Process() = 0;
};

class Installer : public Component, public IInstaller {
public:
    int Order() const override = 0;
    void Process() override = 0;
};

}  // namespace Tolvar

#pragma once

namespace Tolvar {

/// Something that can be shown and hidden as one screen of the user interface.
class IUIScreen {
public:
    virtual ~IUIScreen() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

}  // namespace Tolvar

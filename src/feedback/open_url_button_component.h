#pragma once
#include <string>

#include "platform/scene/component.h"

class Button;

struct OpenURLButtonConfiguration {
    /// The page to open: an http or https address (anything else is refused when clicked).
    std::string _url;
};

/// Opens a web page in the player's browser when the button on its own object is clicked.
class OpenURLButtonComponent final : public Component {
public:
    OpenURLButtonConfiguration configuration;

    /// Binds the click handler to the button on this object.
    void Awake() override;
    void OnDestroy() override;

    /// Asks the platform to open the address; false when it is refused or could not be opened.
    bool OpenURL();

private:
    void Clicked() { OpenURL(); }
    WeakRef<Button> button_;
};

/*
 * Binds a click on the neighbouring Button to opening the configured page, and unbinds it on
 * destruction.
 */
#include "feedback/open_url_button_component.h"

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/services/web_browser.h"
#include "platform/ui/button.h"

void OpenURLButtonComponent::Awake() {
    Button* button = gameObject().GetComponent<Button>();
    if (!button) {
        Log::Error("OpenURLButtonComponent on " + gameObject().name + " has no Button beside it to open its page");
        return;
    }
    button->onClick.Add(this, &OpenURLButtonComponent::Clicked);
    button_ = button;
}

void OpenURLButtonComponent::OnDestroy() {
    // The weak reference is empty if Awake found no button or the button went first, and then
    // there is nothing to unbind.
    if (Button* button = button_.get()) button->onClick.RemoveAll(this);
}

bool OpenURLButtonComponent::OpenURL() { return WebBrowser::OpenURL(configuration._url); }

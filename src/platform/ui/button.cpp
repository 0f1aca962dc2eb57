#include "platform/ui/button.h"

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

/*
 * Runs a button's click listeners, then plays the click sound.
 */
#include "platform/ui/button.h"

#include "platform/audio/audio.h"

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    Audio::Play(SoundId::Click);
    return true;
}

#include "feedback/vibration_system.h"

#include "framework/player_data.h"
#include "platform/services/haptics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

void VibrationSystem::OnEnable() {
    if (ButtonVibration) ButtonVibration->onClick.Add(this, &VibrationSystem::ChangeVibration);
}

void VibrationSystem::OnDisable() {
    if (ButtonVibration) ButtonVibration->onClick.Remove(this, &VibrationSystem::ChangeVibration);
}

void VibrationSystem::OnInit() { ApplyVibration(); }

void VibrationSystem::ChangeVibration() {
    player->IsVibration = !player->IsVibration;
    ApplyVibration();
}

void VibrationSystem::ApplyVibration() {
    const bool on = player->IsVibration;
    if (ImageVibration) ImageVibration->sprite = on ? EnableVibration : DisableVibration;
    Haptics::SetEnabled(on);
}

void VibrationSystem::PlayVibration() { Haptics::PlaySoftImpact(); }

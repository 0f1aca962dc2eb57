/*
 * Tweens one transform between zero and `scale`; Awake sets zero outright, so the first Show grows
 * from nothing.
 */
#include "fishing/show_fish_looker_image.h"

#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

void ShowFishLookerImage::Awake() { transform().SetLocalScale(Vector3::zero()); }

void ShowFishLookerImage::Show() { Tween::Scale(transform(), scale, kPopSeconds); }

void ShowFishLookerImage::Hide() { Tween::Scale(transform(), Vector3::zero(), kPopSeconds); }

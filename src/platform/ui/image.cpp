/*
 * Stores an image's fill fraction.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/math/mathf.h"

void Image::SetFillAmount(float amount) {
    // NaN leaves the earlier amount in place.
    if (std::isnan(amount)) return;
    fillAmount_ = Mathf::Clamp01(amount);
}

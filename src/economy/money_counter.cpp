#include "economy/money_counter.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

#include "events/event_bus.h"
#include "framework/save/player_data.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace {
// The nearest int with halves to even, held at the ends of the int range: money at the top of the
// range converts to 2^31 as a float, which must show as the largest int, not wrap to the lowest.
int RoundToIntSaturated(float v) {
    if (v >= 2147483648.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return Mathf::RoundToInt(v);
}

// A label that holds no number (not yet initialised, or edited by hand) counts from zero.
int ParseShown(const Text& label) {
    int value = 0;
    const char* first = label.text.data();
    const char* last = first + label.text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc{} || end != last) return 0;
    return value;
}
}  // namespace

void MoneyCounter::OnEnable() { EventBusSystem::EventBus::Subscribe(this); }

void MoneyCounter::OnDisable() { EventBusSystem::EventBus::Unsubscribe(this); }

void MoneyCounter::OnInit() {
    if (!moneyText) {
        Log::Error("MoneyCounter on " + gameObject().name + " has no moneyText to show the money in");
        return;
    }
    if (player) moneyText->SetText(player->Money);
}

void MoneyCounter::MoneyUpdated() {
    StopAllRoutines();
    if (!player || !moneyText) return;
    StartRoutine(UpdateMoneyCounter(static_cast<float>(player->Money)));
}

Routine MoneyCounter::UpdateMoneyCounter(float currentAmountMoney) {
    if (!moneyText || !std::isfinite(currentAmountMoney)) co_return;
    const float target = currentAmountMoney;
    // Steps and the last clamp are worked out exactly, in 64 bits; the count lands on the target's
    // nearest int, so a target between two ints cannot keep the count going for ever.
    const std::int64_t end = RoundToIntSaturated(target);
    std::int64_t shown = ParseShown(*moneyText);

    float step = std::fabs(static_cast<float>(shown) - target) / 100.0f;
    if (step < 1.0f) step = 1.0f;
    const std::int64_t stride = RoundToIntSaturated(step);

    while (shown != end) {
        if (end < shown) {
            shown -= stride;
            if (end > shown) shown = end;
        } else {
            shown += stride;
            if (end < shown) shown = end;
        }
        moneyText->SetText(static_cast<long long>(shown));
        co_await WaitSeconds(addMoneyDuration);
    }
}

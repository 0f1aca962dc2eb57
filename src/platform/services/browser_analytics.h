#pragma once
// Analytics in the browser: each design event goes to the console as the line the desktop would
// append to analytics.jsonl (DesignEventJson), and to the page's `Module.onDesignEvent(name,
// value, line)` when it defines one, for an in-page debug log. A hook that throws costs one
// console error and never stops the game.
#include "platform/services/analytics.h"

class BrowserAnalytics final : public IAnalytics {
public:
    void TrackDesignEvent(std::string_view eventName, float value) override;
};

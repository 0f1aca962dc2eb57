/*
 * Sets the banner text for a zone level, scanning every title so later duplicates win.
 */
#include "zones/zone_intro_screen.h"

#include "platform/ui/text.h"

void ZoneIntroScreen::ShowZone(int level) {
    const ZoneTitle* chosen = nullptr;
    for (const ZoneTitle& t : titles)
        if (t.level == level) chosen = &t;
    if (chosen && title) title->SetText(chosen->title);
}

#include "zones/zone_intro_screen.h"

#include "framework/bootstrap.h"
#include "framework/player_data.h"
#include "platform/ui/text.h"

void ZoneIntroScreen::Open() {
    const Tolvar::Bootstrap* bootstrap = Tolvar::Bootstrap::Instance();
    const Tolvar::PlayerData* data = bootstrap ? bootstrap->PlayerData() : nullptr;
    const ZoneTitle* chosen = nullptr;
    if (data)
        for (const ZoneTitle& t : titles)
            if (t.level == data->CurrentZoneLevel) chosen = &t;
    if (chosen && title) title->SetText(chosen->title);
    UIScreen::Open();
}

#pragma once
#include <string>
#include <vector>

#include "framework/ui_screens/ui_screen.h"

class Text;

/// The screen of the Pause state, which a zone's intro holds the game in: a banner with the name
/// of the zone just opened. Opening puts the title of the zone at the player's zone level on the
/// banner (the last one listed with that level; none: the banner keeps what it says).
class ZoneIntroScreen final : public Tolvar::UIScreen {
public:
    struct ZoneTitle {
        int level = 0;
        std::string title;
    };

    /// The zones' titles by the zone level at which each is open, set in the level.
    std::vector<ZoneTitle> titles;
    /// Where the title goes.
    Text* title = nullptr;

    void Open() override;
};

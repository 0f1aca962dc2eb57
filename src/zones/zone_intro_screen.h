#pragma once
#include <string>
#include <vector>

#include "framework/ui_screens/ui_screen.h"

class Text;

/// The screen of the Pause state, which a zone's intro holds the game in: a banner with the name
/// of the zone just opened. The intro (ZoneUpdateIntro, which receives this screen by injection)
/// names the zone before it pauses the game, and the Pause state opens the screen.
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

    /// Puts the title of the zone open at `level` on the banner: the last one listed with that
    /// level; with none the banner keeps what it says.
    void ShowZone(int level);
};

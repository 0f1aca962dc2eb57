#pragma once
// The sailing view leads the boat, so that the way it is going (home, too) is on screen. The level
// file has no keys for a view's look-ahead yet, so the session gives the views that follow the boat
// theirs once each game's scene is built.
class World;

/// Gives every ship view of the camera switcher(s) in `world`'s scene that has no look-ahead of its
/// own the sailing view's.
void LeadTheShipViews(World& world);

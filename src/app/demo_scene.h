#pragma once
// A small harbour to look at until the game's level is plugged in: a grassy quay with a pier,
// crates, trees and a lighthouse, a boat, a buoy and fish in the water.
// It brings its own camera, joystick and a little UI (a coin counter, a filling pad ring, a label
// over a fish), so every part of the front end has something to draw.
class World;

void BuildDemoScene(World& world);

#pragma once
// The game's lines on the F3 overlay: who the player is and what the progress record holds, live.
class DebugLines;

void AddGameLines(DebugLines& lines);

#pragma once
// The F3 overlay's haptics line and marker. The desktop has no motor to pulse, so the game's
// pulses are counted by the session's haptics service; this shows the counts and flashes a small
// marker beside them for a moment after each pulse that was played.
class DebugLines;
class HudRenderer;
class World;

class PulseMarker {
public:
    static constexpr double kFlashSeconds = 0.35;

    /// Adds the line with `world`'s counts and notes whether a pulse was played since the last call.
    void AddLine(DebugLines& lines, const World& world);
    /// Draws the marker at the end of the line added last, while it flashes.
    void Draw(HudRenderer& hud, float x, float y, float size) const;

private:
    int played_ = 0;
    double lastPulse_ = -1e9;
    double now_ = 0;
};

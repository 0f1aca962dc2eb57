// The shore pads: hold-to-activate zones that board or land, each with its fill ring.
#include "level/boat_glide.h"
#include "level/level_section.h"
#include "level/pad_caption.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/ship_trigger_controller.h"
#include "zones/trigger_zone.h"

using ChangeType = ShipTriggerController::StateChangeType;

// Beside the enum rather than in the unnamed namespace, so that the field lines find it.

static void ReadValue(const LevelReader& value, ChangeType& out) {
    const std::string t = value.json().is_string() ? value.json().get<std::string>() : "";
    if (t == "ToShip") out = ChangeType::ToShip;
    else if (t == "ToWalk") out = ChangeType::ToWalk;
    else value.Fail("must be \"ToShip\" or \"ToWalk\"");
}

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, level.shorePads, [](LevelFields& f, ShorePadData& p) {
        f.Required("name", p.name);
        f.Required("changeType", p.changeType);
        f.Required("position", p.position);
        f.Required("size", p.size, kPositive);
        f.Optional("ringColor", p.ringColor);
    });
    auto has = [&](ChangeType type) {
        for (const ShorePadData& p : level.shorePads)
            if (p.changeType == type) return true;
        return false;
    };
    if (!has(ChangeType::ToShip)) value.Fail("needs a pad with changeType \"ToShip\" (boarding)");
    if (!has(ChangeType::ToWalk)) value.Fail("needs a pad with changeType \"ToWalk\" (landing)");
}

// After a landing the boat glides back to its mooring, turning as it goes: from wherever a boat
// can stand with the character in the landing pad, that glide must not sweep the hull through the
// pier or anything else solid (a tween moves it, not the physics).
void Check(const LevelReader& value, const LevelData& level) {
    if (const auto hit = FirstGlideBlock(level, LevelSolids(level)))
        value.At(hit->pad).Fail("a boat landing here sweeps through " + hit->blocker +
                                " as it glides back to its mooring: keep the pad further from it");
}

// A ring lying flat on the pad: a faint track and the fill that shows how long the player has
// stood; and the pad's word floating over it.
Image& FillRing(LevelBuild& b, Transform& pad, float diameter, Color color, const char* caption) {
    SceneObject& canvas = b.Object("Ring", &pad, {0, 0.05f, 0}, {90, 0, 0});
    b.handles.padRings.push_back(&canvas.transform());
    canvas.AddComponent<Canvas>().worldSpace = true;
    SceneObject& track = b.world.CreateObject("Track", &canvas.transform());
    track.AddComponent<RectTransform>().sizeDelta = {diameter, diameter};
    Image& trackImage = track.AddComponent<Image>();
    trackImage.sprite = "ring";
    trackImage.color = {1, 1, 1, 0.45f};
    SceneObject& fill = b.world.CreateObject("Fill", &canvas.transform());
    fill.AddComponent<RectTransform>().sizeDelta = {diameter, diameter};
    Image& fillImage = fill.AddComponent<Image>();
    fillImage.sprite = "ring";
    fillImage.type = ImageType::Filled;
    fillImage.fillMethod = FillMethod::Radial360;
    fillImage.fillOrigin = 2;
    fillImage.color = color;
    fillImage.SetFillAmount(0.0f);
    PadCaptionLine(b, PadCaption(b, pad, pad, 1), "Label", 0, 46, {1, 1, 1, 1}).text = caption;
    return fillImage;
}

void Build(LevelBuild& b) {
    SceneObject& pads = b.world.CreateObject("ShorePads");
    for (const ShorePadData& p : b.data.shorePads) {
        const bool toShip = p.changeType == ChangeType::ToShip;
        SceneObject& pad = b.Object(p.name, &pads.transform(), p.position);
        pad.AddComponentWith<BoxCollider>([&](BoxCollider& c) {
            c.isTrigger = true;
            c.center = {0, p.size.y / 2, 0};
            c.size = p.size;
        });
        Image& ring = FillRing(b, pad.transform(), std::min(p.size.x, p.size.z), p.ringColor, toShip ? "BOAT" : "LAND");
        TriggerZone& zone = pad.AddComponentWith<TriggerZone>([&](TriggerZone& z) { z.image = &ring; });
        pad.AddComponentWith<ShipTriggerController>([&](ShipTriggerController& c) {
            c.triggerZone = &zone;
            c.changeType = p.changeType;
        });
        b.handles.shorePads.push_back(&pad.transform());
        if (toShip && !b.handles.boardingPad) b.handles.boardingPad = &pad.transform();
        if (!toShip && !b.handles.landingPad) b.handles.landingPad = &pad.transform();
    }
}
}  // namespace

extern const LevelSection kShorePadsSection{.key = "shorePads", .read = Read, .check = Check, .build = Build};

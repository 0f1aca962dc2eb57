/*
 * Builds a purchase pad: a trigger box on the ground, a sign below it with a disc, two rings and a
 * caption, and the TriggerZone that ties them together. The parts are made from the parent down,
 * and the zone comes last because it needs the fill ring. The title and price are left without
 * words, for the caller to fill in through the returned pointers.
 */
#include "level/purchase_pad.h"

#include <algorithm>

#include "level/level_section.h"
#include "level/pad_caption.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "zones/trigger_zone.h"

namespace {
Image& Ring(const LevelBuild& b, Transform& canvas, const char* name, float d, Color color) {
    SceneObject& o = b.world.CreateObject(name, &canvas);
    SizedRect(o, {d, d});
    Image& image = o.AddComponent<Image>();
    image.sprite = "ring";
    image.color = color;
    return image;
}
}  // namespace

PurchasePad BuildPurchasePad(const LevelBuild& b, const std::string& name, Transform* parent, Vector3 position, float rotationY,
                             Vector3 size, Color ringColor) {
    PurchasePad pad;
    pad.object = &b.Object(name, parent, position, {0, rotationY, 0});
    pad.object->AddComponentWith<BoxCollider>([&](BoxCollider& c) {
        c.isTrigger = true;
        // Raised by half its height, the box stands on the pad's origin: a size y of 2 spans 0 to
        // 2.
        c.center = {0, size.y / 2, 0};
        c.size = size;
    });

    const float d = std::min(size.x, size.z);
    pad.sign = &b.world.CreateObject("Sign", &pad.object->transform());
    Transform& sign = pad.sign->transform();
    // The cylinder model is 2 tall, so a scale of 0.03 about y 0.03 spans 0 to 0.06. The canvas at
    // 0.07 lies just clear of its top.
    b.Shape("Disc", MeshShape::Cylinder, &sign, {0, 0.03f, 0}, {d * 1.05f, 0.03f, d * 1.05f}, {0.55f, 0.38f, 0.22f, 1});
    SceneObject& canvas = b.Object("Canvas", &sign, {0, 0.07f, 0}, {90, 0, 0});
    canvas.AddComponent<Canvas>().worldSpace = true;
    Ring(b, canvas.transform(), "Track", d, {1, 1, 1, 0.45f});
    Image& fill = Ring(b, canvas.transform(), "Fill", d, ringColor);
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Radial360;
    fill.fillOrigin = 2;
    // The fill starts empty, showing only the pale track.
    fill.SetFillAmount(0.0f);
    SceneObject& caption = PadCaption(b, pad.object->transform(), sign, 2);
    pad.title = &PadCaptionLine(b, caption, "Title", 1, 44, {1, 1, 1, 1});
    pad.price = &PadCaptionLine(b, caption, "Price", 0, 50, {1.0f, 0.85f, 0.25f, 1});
    pad.zone = &pad.object->AddComponentWith<TriggerZone>([&](TriggerZone& z) { z.image = &fill; });
    return pad;
}

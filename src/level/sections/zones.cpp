// The zones of the zoo: what fences each one in, the barriers that close its way in until the
// player's zone level reaches it, the colours of its ground, the pad that opens it and the camera
// its intro looks through; with the two systems that open zones (ZoneUnlockInitializator) and
// show them opening (ZoneUpdateIntro).
//
// A zone's pad is one of the objects that go when it opens: shaken and scaled to nothing with the
// barriers, it cannot be bought twice, and after a restart it is gone again within a second.
#include <algorithm>

#include "level/level_section.h"
#include "level/purchase_pad.h"
#include "platform/camera/virtual_camera.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "zones/zone_unlock_component.h"
#include "zones/zone_unlock_initializator.h"
#include "zones/zone_update_intro.h"

static void ReadValue(const LevelReader& value, ZonePadData& pad) {
    ReadObject(value, [&](LevelFields& f) {
        f.Required("position", pad.position);
        f.Optional("rotationY", pad.rotationY);
        f.Optional("size", pad.size, kPositive);
        f.Required("price", pad.pad.price, kNonNegative);
        f.Optional("ringColor", pad.ringColor);
    });
}

static void ReadValue(const LevelReader& value, ZoneCameraData& camera) {
    ReadObject(value, [&](LevelFields& f) {
        f.Required("position", camera.position);
        f.Required("euler", camera.euler);
        f.Optional("fieldOfView", camera.settings.fieldOfView, InRange(1, 179));
    });
}

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, level.zones, [&](LevelFields& f, ZoneData& z) {
        f.Required("name", z.name);
        f.Optional("title", z.title);
        f.Required("level", z.level, kNonNegative);
        // Levels count up by one in file order, so that every pad bought opens the next zone.
        f.Check([&](const LevelReader& o) {
            const size_t i = level.zones.size() - 1;  // z is the last zone read so far
            const int expected = i == 0 ? std::min(z.level, 1) : level.zones[i - 1].level + 1;
            if (z.level != expected)
                o.Member("level").Fail("must be " + std::to_string(expected) +
                                       (i == 0 ? " or 0: the first zone is open from the start (0) or the first bought (1)"
                                               : ": list the zones in the order they open, one level after another"));
        });
        f.Optional("ground", z.ground);
        f.Optional("closedColor", z.closedColor);
        f.Optional("openColor", z.openColor);
        f.Check([&](const LevelReader& o) {
            if (z.ground.empty()) return;
            for (const char* key : {"closedColor", "openColor"})
                if (!o.Has(key)) o.FailMissing(key, "a zone with a ground shows its state in two colours");
        });
        f.Optional("walls", [&](const LevelReader& walls) { ReadObjects(walls, z.walls, [](LevelFields& w, BlockingEdgeData& e) { WallFields(w, e); }); });
        f.Optional("barriers", [&](const LevelReader& barriers) {
            ReadObjects(barriers, z.barriers, [](LevelFields& w, ZoneBarrierData& e) {
                WallFields(w, e.box);
                w.Required("color", e.color);
            });
        });
        f.Optional("pad", [&](const LevelReader& pad) { ReadValue(pad, z.pad.emplace()); });
        f.Optional("camera", [&](const LevelReader& camera) { ReadValue(camera, z.camera.emplace()); });
        // Each purchase raises the zone level by one, whichever pad it was: a zone past the first
        // is opened by a pad of its own, and shown by a camera of its own.
        f.Check([&](const LevelReader& o) {
            if (z.level == 0 && z.pad) o.Member("pad").Fail("belongs to a zone open from the start (level 0): there is nothing to buy");
            if (z.level > 0 && !z.pad) o.FailMissing("pad", "a zone of level " + std::to_string(z.level) + " opens at its pad");
            if (z.level > 0 && !z.camera) o.FailMissing("camera", "the intro of a zone that opens looks through its camera");
        });
    });
    for (size_t i = 0; i < level.zones.size(); ++i) {
        ZoneData& z = level.zones[i];
        const LevelReader at = value.At(i);
        if (z.title.empty()) z.title = z.name;
        for (size_t j = 0; j < i; ++j)
            if (level.zones[j].name == z.name) at.Member("name").Fail("names /zones/" + std::to_string(j) + " again: zone names are unique");
    }
}

// Every ground is a land area of the file, the ground of one zone only.
void Check(const LevelReader& value, const LevelData& level) {
    std::string known;
    for (const LandAreaData& a : level.land) known += (known.empty() ? "" : ", ") + a.name;
    for (size_t i = 0; i < level.zones.size(); ++i) {
        const ZoneData& z = level.zones[i];
        if (z.ground.empty()) continue;
        const LevelReader ground = value.At(i).Member("ground");
        if (std::none_of(level.land.begin(), level.land.end(), [&](const LandAreaData& a) { return a.name == z.ground; }))
            ground.Fail("names an unknown land area \"" + z.ground + "\" (/land has: " + known + ")");
        for (size_t j = 0; j < i; ++j)
            if (level.zones[j].ground == z.ground)
                ground.Fail("is the ground of /zones/" + std::to_string(j) + " already: each zone has a ground of its own");
    }
}

ZoneUnlockComponent& BuildPad(LevelBuild& b, const ZoneData& z, Transform& parent) {
    const ZonePadData& p = *z.pad;
    const PurchasePad pad = BuildPurchasePad(b, z.name + "Pad", &parent, p.position, p.rotationY, p.size, p.ringColor);
    pad.title->text = z.title;
    return pad.object->AddComponentWith<ZoneUnlockComponent>([&](ZoneUnlockComponent& u) {
        Configure(u, p.pad);
        u.priceText = pad.price;
        u.triggerZone = pad.zone;
    });
}

void Build(LevelBuild& b) {
    if (b.data.zones.empty()) return;
    SceneObject& root = b.world.CreateObject("Zones");
    std::vector<ZoneConfiguration> zones;
    std::vector<ZoneConfigurations> intro;
    for (const ZoneData& z : b.data.zones) {
        Transform& zoneRoot = b.Object(z.name, &root.transform(), {}).transform();
        ZoneHandles& handles = b.handles.zones.emplace_back();
        handles.level = z.level;
        ZoneConfiguration& c = zones.emplace_back();
        c.level = z.level;
        c.disableColor = z.closedColor;
        c.enableColor = z.openColor;
        if (!z.ground.empty()) {
            c.meshRendererZone = b.handles.land->Find(z.ground.c_str())->gameObject().GetComponent<MeshRenderer>();
            // As a new player sees it; a zone opened in an earlier game turns open in its first second.
            c.meshRendererZone->material().color = z.level == 0 ? z.openColor : z.closedColor;
        }
        for (const BlockingEdgeData& wall : z.walls) BuildWall(b, wall, &zoneRoot, LevelLayers::kBarrier);
        for (const ZoneBarrierData& barrier : z.barriers) {
            // Scaled to its size, so that scaling it to nothing takes its collider along.
            SceneObject& o = b.Object(barrier.box.name, &zoneRoot, barrier.box.center, {0, barrier.box.rotationY, 0}, barrier.box.size);
            o.layer = LevelLayers::kBarrier;
            o.AddComponent<BoxCollider>();
            MeshRenderer& look = o.AddComponent<MeshRenderer>();
            look.shape = MeshShape::Box;
            look.material().color = barrier.color;
            c.disableObject.push_back(&o);
        }
        if (z.pad) {
            handles.pad = &BuildPad(b, z, zoneRoot);
            c.disableObject.push_back(&handles.pad->gameObject());
        }
        handles.closing = c.disableObject;
        if (z.camera) {
            SceneObject& o = b.Object(z.name + "Camera", &zoneRoot, z.camera->position, z.camera->euler);
            handles.camera = &o.AddComponentWith<VirtualCamera>([&](VirtualCamera& v) { Configure(v, z.camera->settings); });
            intro.push_back({z.level, handles.camera});
        }
    }
    b.SystemObject("ZoneUnlockInitializator").AddComponentWith<ZoneUnlockInitializator>([&](ZoneUnlockInitializator& s) {
        s.zoneConfigurations = std::move(zones);
    });
    // A file whose zones are all open from the start has no intro to show.
    if (!intro.empty())
        b.SystemObject("ZoneUpdateIntro").AddComponentWith<ZoneUpdateIntro>([&](ZoneUpdateIntro& s) {
            s.zoneConfigurations = std::move(intro);
        });
}
}  // namespace

extern const LevelSection kZonesSection{.key = "zones", .optional = true, .read = Read, .check = Check, .build = Build};

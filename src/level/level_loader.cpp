#include "level/level_loader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/resources/resources.h"

namespace {
using R = LevelReader;

// ---- Value rules that LevelReader does not spell itself

float Positive(const R& r, const char* key) {
    R c = r.Member(key);
    if (!c.json().is_number()) c.Fail("must be a number > 0");
    float v = c.AsFloat();
    if (!(v > 0.0f)) c.Fail("must be a number > 0");
    return v;
}
float PositiveOr(const R& r, const char* key, float fallback) { return r.Has(key) ? Positive(r, key) : fallback; }
float NonNegative(const R& r, const char* key) { return r.Float(key, 0.0f); }
float NonNegativeOr(const R& r, const char* key, float fallback) { return r.FloatOr(key, fallback, 0.0f); }
float FloatOr(const R& r, const char* key, float fallback) { return r.Has(key) ? r.Float(key) : fallback; }

Vector3 PositiveVec3(const R& r, const char* key) {
    R c = r.Member(key);
    Vector3 v = c.AsVec3();
    for (int i = 0; i < 3; ++i)
        if (!(v[i] > 0.0f)) c.At(static_cast<size_t>(i)).Fail("must be a number > 0");
    return v;
}
Vector3 PositiveVec3Or(const R& r, const char* key, Vector3 fallback) { return r.Has(key) ? PositiveVec3(r, key) : fallback; }

Vector2 PositiveVec2(const R& r, const char* key) {
    R c = r.Member(key);
    Vector2 v = r.Vec2(key);
    if (!(v.x > 0.0f)) c.At(0).Fail("must be a number > 0");
    if (!(v.y > 0.0f)) c.At(1).Fail("must be a number > 0");
    return v;
}

Color ColorOr(const R& r, const char* key, Color fallback) { return r.Has(key) ? r.ColorValue(key) : fallback; }

MeshShape ShapeOr(const R& r, const char* key, MeshShape fallback) {
    if (!r.Has(key)) return fallback;
    R c = r.Member(key);
    MeshShape shape = fallback;
    if (!c.json().is_string() || !MeshShapeFromName(c.json().get<std::string>(), shape)) {
        std::string names;
        for (int i = 0; i < kMeshShapeCount; ++i) names += (i ? ", " : "") + std::string(MeshShapeName(static_cast<MeshShape>(i)));
        c.Fail("must be one of the shapes " + names);
    }
    return shape;
}

/// An array of at least `min` elements.
R ArrayOf(const R& r, const char* key, size_t min, const char* what) {
    R a = r.Array(key);
    if (a.Size() < min) a.Fail("must hold at least " + std::to_string(min) + " " + what);
    return a;
}

/// A non-empty array of names.
std::vector<std::string> Names(const R& r, const char* key) {
    R a = ArrayOf(r, key, 1, "name");
    std::vector<std::string> out;
    for (size_t i = 0; i < a.Size(); ++i) out.push_back(a.At(i).AsString());
    return out;
}

template <class Map>
std::string KeyList(const Map& known) {
    std::string list;
    for (const auto& [k, v] : known) list += (list.empty() ? "" : ", ") + k;
    return list.empty() ? "none" : list;
}

/// `name` (read from `where`) must be a key of `known`, the section at `section`.
template <class Map>
void CheckReference(const R& where, const std::string& name, const Map& known, const char* what, const char* section) {
    if (!known.count(name))
        where.Fail("names an unknown " + std::string(what) + " \"" + name + "\" (" + section + " has: " + KeyList(known) + ")");
}

// ---- Sections

EnvironmentData ReadEnvironment(const R& r) {
    EnvironmentData e;
    if (!r.Has("environment")) return e;
    R o = r.Object("environment");
    o.AllowOnly({"skyColor", "ambientSky", "ambientGround", "fog", "fogColor", "fogStart", "fogEnd", "sunEuler", "sunColor",
                 "sunIntensity"});
    e.look.skyColor = ColorOr(o, "skyColor", e.look.skyColor);
    e.look.ambientSky = ColorOr(o, "ambientSky", e.look.ambientSky);
    e.look.ambientGround = ColorOr(o, "ambientGround", e.look.ambientGround);
    e.look.fog = o.BoolOr("fog", e.look.fog);
    e.look.fogColor = ColorOr(o, "fogColor", e.look.fogColor);
    e.look.fogStart = NonNegativeOr(o, "fogStart", e.look.fogStart);
    e.look.fogEnd = NonNegativeOr(o, "fogEnd", e.look.fogEnd);
    if (e.look.fogEnd <= e.look.fogStart) o.Member(o.Has("fogEnd") ? "fogEnd" : "fogStart").Fail("fogEnd must be greater than fogStart");
    e.sunEuler = o.Vec3Or("sunEuler", e.sunEuler);
    e.sunColor = ColorOr(o, "sunColor", e.sunColor);
    e.sunIntensity = NonNegativeOr(o, "sunIntensity", e.sunIntensity);
    return e;
}

std::vector<LandAreaData> ReadLand(const R& r) {
    std::vector<LandAreaData> out;
    R a = ArrayOf(r, "land", 1, "land area");
    for (size_t i = 0; i < a.Size(); ++i) {
        R o = a.At(i);
        o.AllowOnly({"name", "shape", "center", "size", "rotationY", "color"});
        LandAreaData d;
        d.name = o.String("name");
        d.shape = ShapeOr(o, "shape", MeshShape::Box);
        d.center = o.Vec3("center");
        d.size = PositiveVec3(o, "size");
        d.rotationY = FloatOr(o, "rotationY", 0.0f);
        d.color = o.ColorValue("color");
        out.push_back(d);
    }
    return out;
}

std::vector<WaterAreaData> ReadWater(const R& r) {
    std::vector<WaterAreaData> out;
    R a = ArrayOf(r, "water", 1, "water area");
    for (size_t i = 0; i < a.Size(); ++i) {
        R o = a.At(i);
        o.AllowOnly({"name", "center", "size", "color", "crestColor", "waveHeight", "waveLength", "waveSpeed"});
        WaterAreaData d;
        d.name = o.String("name");
        d.center = o.Vec3("center");
        d.size = PositiveVec2(o, "size");
        d.color = ColorOr(o, "color", d.color);
        d.crestColor = ColorOr(o, "crestColor", d.crestColor);
        d.waveHeight = NonNegativeOr(o, "waveHeight", d.waveHeight);
        d.waveLength = PositiveOr(o, "waveLength", d.waveLength);
        d.waveSpeed = NonNegativeOr(o, "waveSpeed", d.waveSpeed);
        out.push_back(d);
    }
    return out;
}

std::vector<BlockingEdgeData> ReadEdges(const R& r) {
    std::vector<BlockingEdgeData> out;
    R a = r.Array("blockingEdges");
    for (size_t i = 0; i < a.Size(); ++i) {
        R o = a.At(i);
        o.AllowOnly({"name", "center", "size", "rotationY"});
        BlockingEdgeData d;
        d.name = o.String("name");
        d.center = o.Vec3("center");
        d.size = PositiveVec3(o, "size");
        d.rotationY = FloatOr(o, "rotationY", 0.0f);
        out.push_back(d);
    }
    return out;
}

std::vector<PropData> ReadProps(const R& r) {
    std::vector<PropData> out;
    if (!r.Has("props")) return out;
    R a = r.Array("props");
    for (size_t i = 0; i < a.Size(); ++i) {
        R o = a.At(i);
        o.AllowOnly({"name", "shape", "position", "scale", "euler", "color"});
        PropData d;
        d.name = o.String("name");
        o.Member("shape");  // required
        d.shape = ShapeOr(o, "shape", MeshShape::Box);
        d.position = o.Vec3("position");
        d.scale = PositiveVec3Or(o, "scale", d.scale);
        d.euler = o.Vec3Or("euler", d.euler);
        d.color = o.ColorValue("color");
        out.push_back(d);
    }
    return out;
}

std::map<std::string, MovementData> ReadMovement(const R& r) {
    std::map<std::string, MovementData> out;
    R m = r.Object("movement");
    for (const std::string& key : m.Keys()) {
        R o = m.Object(key.c_str());
        o.AllowOnly({"speed", "rotationSpeed"});
        MovementData d;
        d.speed = Positive(o, "speed");
        d.rotationSpeed = NonNegative(o, "rotationSpeed");
        out[key] = d;
    }
    if (out.empty()) m.Fail("must hold at least one movement configuration");
    return out;
}

PlayerStartData ReadPlayer(const R& r) {
    R o = r.Object("player");
    o.AllowOnly({"start", "rotationY", "movement", "color", "height", "colliderRadius"});
    PlayerStartData d;
    d.start = o.Vec3("start");
    d.rotationY = FloatOr(o, "rotationY", 0.0f);
    d.movement = o.String("movement");
    d.color = ColorOr(o, "color", d.color);
    d.height = PositiveOr(o, "height", d.height);
    d.colliderRadius = PositiveOr(o, "colliderRadius", d.colliderRadius);
    return d;
}

LocalBoxData ReadBox(const R& r, const char* key) {
    R o = r.Object(key);
    o.AllowOnly({"center", "size"});
    LocalBoxData b;
    b.center = o.Vec3Or("center", b.center);
    b.size = PositiveVec3(o, "size");
    return b;
}

StackData ReadStack(const R& o, std::initializer_list<const char*> extra = {}) {
    std::vector<const char*> known = {"anchor", "size", "intervals", "maxElement", "strang", "isCustomScale",
                                      "isDisableAfterStack", "customLocalRotation", "toLocalRotationSpeed"};
    known.insert(known.end(), extra.begin(), extra.end());
    o.AllowOnly(known);
    StackData s;
    s.anchor = o.Vec3("anchor");
    R size = o.Member("size");
    if (!size.IsArray() || size.Size() != 3) size.Fail("must be an array of 3 integers [x, y, z], each >= 1");
    s.sizeX = size.At(0).AsInt(1);
    s.sizeY = size.At(1).AsInt(1);
    s.sizeZ = size.At(2).AsInt(1);
    if (static_cast<long long>(s.sizeX) * s.sizeY * s.sizeZ > 4096) size.Fail("must hold at most 4096 cells");
    s.intervals = o.Vec3("intervals");
    s.maxElement = o.Int("maxElement", 0);
    s.strang = o.FloatOr("strang", s.strang, 0.0f);
    s.isCustomScale = o.BoolOr("isCustomScale", false);
    s.isDisableAfterStack = o.BoolOr("isDisableAfterStack", false);
    if (o.Has("customLocalRotation")) {
        s.isCustomLocalRotate = true;
        s.localRotation = o.Vec3("customLocalRotation");
    }
    s.toLocalRotationSpeed = NonNegativeOr(o, "toLocalRotationSpeed", 0.0f);
    return s;
}

BoatData ReadBoat(const R& r) {
    R o = r.Object("boat");
    o.AllowOnly({"mooring", "movement", "seat", "exitPoint", "shoreEdge", "hullColor", "hullScale", "collider", "catchVolume",
                 "stack", "fullIndicator"});
    BoatData d;
    R mooring = o.Object("mooring");
    mooring.AllowOnly({"position", "rotationY"});
    d.mooringPosition = mooring.Vec3("position");
    d.mooringRotationY = FloatOr(mooring, "rotationY", 0.0f);
    d.movement = o.String("movement");
    d.seat = o.Vec3("seat");
    d.exitPoint = o.Vec3("exitPoint");
    d.shoreEdge = o.Vec3("shoreEdge");
    d.hullColor = ColorOr(o, "hullColor", d.hullColor);
    d.hullScale = PositiveVec3Or(o, "hullScale", d.hullScale);
    d.collider = ReadBox(o, "collider");
    d.catchVolume = ReadBox(o, "catchVolume");
    R stack = o.Object("stack");
    d.stack = ReadStack(stack, {"rotate"});
    d.rotate = stack.Vec3Or("rotate", d.rotate);
    d.fullIndicator = o.Vec3Or("fullIndicator", d.fullIndicator);
    if (d.stack.Cells() < d.stack.maxElement + 1)
        stack.Member("size").Fail("holds " + std::to_string(d.stack.Cells()) + " cells, fewer than maxElement + 1 = " +
                                  std::to_string(d.stack.maxElement + 1) + " fish the boat takes");
    return d;
}

std::vector<ShorePadData> ReadPads(const R& r) {
    std::vector<ShorePadData> out;
    R a = r.Array("shorePads");
    bool toShip = false, toWalk = false;
    for (size_t i = 0; i < a.Size(); ++i) {
        R o = a.At(i);
        o.AllowOnly({"name", "changeType", "position", "size", "ringColor"});
        ShorePadData d;
        d.name = o.String("name");
        R type = o.Member("changeType");
        std::string t = type.json().is_string() ? type.json().get<std::string>() : "";
        if (t == "ToShip") d.changeType = ShorePadType::ToShip, toShip = true;
        else if (t == "ToWalk") d.changeType = ShorePadType::ToWalk, toWalk = true;
        else type.Fail("must be \"ToShip\" or \"ToWalk\"");
        d.position = o.Vec3("position");
        d.size = PositiveVec3(o, "size");
        d.ringColor = ColorOr(o, "ringColor", d.ringColor);
        out.push_back(d);
    }
    if (!toShip) a.Fail("needs a pad with changeType \"ToShip\" (boarding)");
    if (!toWalk) a.Fail("needs a pad with changeType \"ToWalk\" (landing)");
    return out;
}

float FieldOfView(const R& o, const char* key, float fallback) { return o.FloatOr(key, fallback, 1.0f, 179.0f); }

VirtualCameraData ReadVirtualCamera(const R& r, const char* key) {
    R o = r.Object(key);
    o.AllowOnly({"followOffset", "euler", "fieldOfView", "followDamping", "priority"});
    VirtualCameraData d;
    d.followOffset = o.Vec3("followOffset");
    d.euler = o.Vec3("euler");
    d.fieldOfView = FieldOfView(o, "fieldOfView", d.fieldOfView);
    d.followDamping = NonNegativeOr(o, "followDamping", d.followDamping);
    d.priority = o.Int("priority");
    return d;
}

CamerasData ReadCameras(const R& r) {
    R o = r.Object("cameras");
    o.AllowOnly({"fieldOfView", "nearClip", "farClip", "blendSeconds", "walk", "ship"});
    CamerasData d;
    d.fieldOfView = FieldOfView(o, "fieldOfView", d.fieldOfView);
    d.nearClip = PositiveOr(o, "nearClip", d.nearClip);
    d.farClip = PositiveOr(o, "farClip", d.farClip);
    if (d.farClip <= d.nearClip) o.Member(o.Has("farClip") ? "farClip" : "nearClip").Fail("farClip must be greater than nearClip");
    d.blendSeconds = NonNegativeOr(o, "blendSeconds", d.blendSeconds);
    d.walk = ReadVirtualCamera(o, "walk");
    d.ship = ReadVirtualCamera(o, "ship");
    // The game starts ashore, and nothing switches the view before the first boarding.
    if (d.walk.priority <= d.ship.priority)
        o.Object("walk").Member("priority").Fail("must be higher than /cameras/ship/priority, so that play starts in the walk view");
    return d;
}

std::map<std::string, FishConfigurationData> ReadFishConfigurations(const R& r) {
    std::map<std::string, FishConfigurationData> out;
    R m = r.Object("fishConfigurations");
    for (const std::string& key : m.Keys()) {
        R o = m.Object(key.c_str());
        o.AllowOnly({"zoneLevel", "activeColor", "inactiveColor", "speed", "speedRotation"});
        FishConfigurationData d;
        d.zoneLevel = o.Int("zoneLevel", 0);
        d.activeColor = o.ColorValue("activeColor");
        d.inactiveColor = o.ColorValue("inactiveColor");
        d.speed = NonNegative(o, "speed");
        d.speedRotation = NonNegative(o, "speedRotation");
        out[key] = d;
    }
    if (out.empty()) m.Fail("must hold at least one fish configuration");
    return out;
}

std::map<std::string, FishTemplateData> ReadFishTemplates(const R& r) {
    std::map<std::string, FishTemplateData> out;
    R m = r.Object("fishTemplates");
    for (const std::string& key : m.Keys()) {
        R o = m.Object(key.c_str());
        o.AllowOnly({"length", "swimmingRadius", "colliderRadius", "labelHeight"});
        FishTemplateData d;
        d.length = Positive(o, "length");
        d.swimmingRadius = NonNegative(o, "swimmingRadius");
        d.colliderRadius = Positive(o, "colliderRadius");
        d.labelHeight = NonNegativeOr(o, "labelHeight", d.labelHeight);
        out[key] = d;
    }
    if (out.empty()) m.Fail("must hold at least one fish template");
    return out;
}

std::vector<FishAreaData> ReadFishAreas(const R& r) {
    std::vector<FishAreaData> out;
    R a = ArrayOf(r, "fishAreas", 1, "fish area");
    for (size_t i = 0; i < a.Size(); ++i) {
        R o = a.At(i);
        o.AllowOnly({"name", "center", "radius", "radius2", "amountFish", "fishLevel", "fish", "fishConfigurations"});
        FishAreaData d;
        d.name = o.String("name");
        d.center = o.Vec3("center");
        d.radius = NonNegative(o, "radius");
        d.radius2 = NonNegative(o, "radius2");
        d.amountFish = o.Int("amountFish", 0);
        d.fishLevel = o.Int("fishLevel", 0);
        d.fish = Names(o, "fish");
        d.fishConfigurations = Names(o, "fishConfigurations");
        out.push_back(d);
    }
    return out;
}

FishShopData ReadShop(const R& r) {
    R o = r.Object("fishShop");
    o.AllowOnly({"position", "rotationY", "wallColor", "roofColor", "trigger", "prices", "stack", "decorativeFish"});
    FishShopData d;
    d.position = o.Vec3("position");
    d.rotationY = FloatOr(o, "rotationY", 0.0f);
    d.wallColor = ColorOr(o, "wallColor", d.wallColor);
    d.roofColor = ColorOr(o, "roofColor", d.roofColor);
    d.trigger = ReadBox(o, "trigger");
    R prices = ArrayOf(o, "prices", 1, "price row");
    for (size_t i = 0; i < prices.Size(); ++i) {
        R p = prices.At(i);
        p.AllowOnly({"level", "money"});
        d.prices.push_back({p.Int("level", 0), p.Int("money", 0)});
    }
    d.stack = ReadStack(o.Object("stack"));
    if (o.Has("decorativeFish")) {
        R fish = o.Array("decorativeFish");
        for (size_t i = 0; i < fish.Size(); ++i) {
            R f = fish.At(i);
            f.AllowOnly({"position", "rotationY", "color"});
            d.decorativeFish.push_back({f.Vec3("position"), FloatOr(f, "rotationY", 0.0f), f.ColorValue("color")});
        }
    }
    return d;
}

MoneyLabelData ReadMoneyLabel(const R& r) {
    R o = r.Object("moneyLabel");
    o.AllowOnly({"addMoneyDuration"});
    MoneyLabelData d;
    d.addMoneyDuration = o.Float("addMoneyDuration", 0.0f, 10.0f);
    return d;
}

// ---- Rules between sections, checked once every section has been read

void CheckReferences(const R& root, const LevelData& level) {
    CheckReference(root.Object("player").Member("movement"), level.player.movement, level.movement, "movement configuration",
                   "/movement");
    CheckReference(root.Object("boat").Member("movement"), level.boat.movement, level.movement, "movement configuration",
                   "/movement");
    R areas = root.Array("fishAreas");
    for (size_t i = 0; i < level.fishAreas.size(); ++i) {
        const FishAreaData& area = level.fishAreas[i];
        R a = areas.At(i);
        for (size_t j = 0; j < area.fish.size(); ++j)
            CheckReference(a.Array("fish").At(j), area.fish[j], level.fishTemplates, "fish template", "/fishTemplates");
        for (size_t j = 0; j < area.fishConfigurations.size(); ++j)
            CheckReference(a.Array("fishConfigurations").At(j), area.fishConfigurations[j], level.fishConfigurations,
                           "fish configuration", "/fishConfigurations");
        bool priced = false;
        for (const PriceData& p : level.fishShop.prices) priced = priced || p.level == area.fishLevel;
        if (!priced)
            a.Member("fishLevel").Fail("has no row in /fishShop/prices: fish of level " + std::to_string(area.fishLevel) +
                                       " would sell for nothing");
    }
    // Whatever the boat can carry must fit into the shop, or fish are lost on the way in.
    const StackData& shop = level.fishShop.stack;
    const int shopTakes = std::min(shop.maxElement + 1, shop.Cells());
    if (shopTakes < level.boat.stack.Cells())
        root.Object("fishShop").Object("stack").Fail("takes " + std::to_string(shopTakes) + " fish, fewer than the " +
                                                     std::to_string(level.boat.stack.Cells()) +
                                                     " the boat's grid holds: a full boat could not be sold");
}

}  // namespace

LevelData ParseLevel(const std::string& text, const std::string& file) {
    const nlohmann::json json = LevelReader::Parse(text, file);
    const R root(json, file);
    if (!json.is_object()) root.Fail("must be an object");
    root.AllowOnly({"format", "name", "environment", "land", "water", "blockingEdges", "props", "movement", "player", "boat",
                    "shorePads", "cameras", "fishConfigurations", "fishTemplates", "fishAreas", "fishShop", "moneyLabel"});
    LevelData level;
    level.file = file;
    R format = root.Member("format");
    if (!format.json().is_number_integer() || format.json().get<long long>() != 1)
        format.Fail("must be 1 (the only format this game reads)");
    level.name = root.StringOr("name", "");
    level.environment = ReadEnvironment(root);
    level.land = ReadLand(root);
    level.water = ReadWater(root);
    level.blockingEdges = ReadEdges(root);
    level.props = ReadProps(root);
    level.movement = ReadMovement(root);
    level.player = ReadPlayer(root);
    level.boat = ReadBoat(root);
    level.shorePads = ReadPads(root);
    level.cameras = ReadCameras(root);
    level.fishConfigurations = ReadFishConfigurations(root);
    level.fishTemplates = ReadFishTemplates(root);
    level.fishAreas = ReadFishAreas(root);
    level.fishShop = ReadShop(root);
    level.moneyLabel = ReadMoneyLabel(root);
    CheckReferences(root, level);
    return level;
}

std::string LevelFileLabel(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(Resources::Root(), ec);
    const std::filesystem::path full = std::filesystem::weakly_canonical(path, ec);
    if (!ec) {
        const std::filesystem::path rel = full.lexically_relative(root);
        if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    }
    return path.generic_string();
}

std::filesystem::path HarbourLevelPath() { return Resources::Root() / "levels" / "harbour.json"; }

LevelData LoadLevel(const std::filesystem::path& path) {
    const std::string label = LevelFileLabel(path);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw LevelError(label, "", "cannot be read: it is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelError(label, "", std::string("cannot be read: ") + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw LevelError(label, "", "cannot be read: the read failed");
    return ParseLevel(text.str(), label);
}

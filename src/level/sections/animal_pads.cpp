// The animals' purchase pads: a hold-to-activate zone each, with the sign that buys or upgrades
// the animal on a child of it (purchase_pad.h), so that the trigger stays put while the sign shrinks
// away between two purchases (a player standing on it stays registered and can buy the next level).
#include "framework/save/saved_bounds.h"
#include "level/level_section.h"
#include "level/purchase_pad.h"
#include "platform/scene/world.h"
#include "zoo/trigger_buy_animal.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, level.animalPads, [](LevelFields& f, AnimalPadData& p) {
        f.Required("animal", p.animal);
        f.Required("position", p.position);
        f.Optional("rotationY", p.rotationY);
        f.Optional("size", p.size, kPositive);
        f.Required("maxLevel", p.pad.maxLevel, InRange(1, Tolvar::SavedBounds::kMaxLevel));
        f.Required("prices", [&](const LevelReader& prices) {
            p.pad.prices.clear();
            ReadEach(prices, 1, "price", [&](const LevelReader& price) { p.pad.prices.push_back(price.AsInt(0)); });
        });
        f.Check([&](const LevelReader& o) {
            if (static_cast<int>(p.pad.prices.size()) != p.pad.maxLevel)
                o.Member("prices").Fail("holds " + std::to_string(p.pad.prices.size()) + " prices for maxLevel " +
                                        std::to_string(p.pad.maxLevel) + ": give one price for each level bought");
        });
        f.Optional("ringColor", p.ringColor);
    });
}

// Every pad sells an animal of the file, once, and no animal has objects for a level its pad
// cannot reach. (That every animal has a pad is the animals' rule.)
void Check(const LevelReader& value, const LevelData& level) {
    auto animalNamed = [&](ZooType kind) -> const AnimalData* {
        for (const AnimalData& a : level.animals)
            if (a.kind == kind) return &a;
        return nullptr;
    };
    std::string known;
    for (const AnimalData& a : level.animals) known += (known.empty() ? "" : ", ") + std::string(ToString(a.kind));
    for (size_t i = 0; i < level.animalPads.size(); ++i) {
        const AnimalPadData& pad = level.animalPads[i];
        const LevelReader at = value.At(i);
        const AnimalData* animal = animalNamed(pad.animal);
        if (!animal)
            at.Member("animal").Fail(std::string("names an unknown animal \"") + ToString(pad.animal) + "\" (/animals has: " +
                                     (known.empty() ? "none" : known) + ")");
        for (size_t j = 0; j < i; ++j)
            if (level.animalPads[j].animal == pad.animal)
                at.Member("animal").Fail(std::string("sells the ") + ToString(pad.animal) + " of /animalPads/" + std::to_string(j) +
                                         " again: each animal has one pad");
        for (const AnimalLevelObjectData& o : animal->levelObjects)
            if (o.levels.back() > pad.pad.maxLevel)
                at.Member("maxLevel").Fail("is " + std::to_string(pad.pad.maxLevel) + ", below level " + std::to_string(o.levels.back()) +
                                           " at which the " + ToString(pad.animal) + "'s " + o.shape.name + " shows");
    }
}

void Build(LevelBuild& b) {
    SceneObject& pads = b.world.CreateObject("AnimalPads");
    for (const AnimalPadData& p : b.data.animalPads) {
        const PurchasePad pad =
            BuildPurchasePad(b, std::string(ToString(p.animal)) + "Pad", &pads.transform(), p.position, p.rotationY, p.size, p.ringColor);
        TriggerBuyAnimal& buy = pad.sign->AddComponentWith<TriggerBuyAnimal>([&](TriggerBuyAnimal& t) {
            Configure(t, p.pad);
            t.textUpdate = pad.title;
            t.triggerZone = pad.zone;
            t.price = pad.price;
            t.zooType = p.animal;
        });
        b.handles.animalPads.push_back(&buy);
    }
}
}  // namespace

extern const LevelSection kAnimalPadsSection{.key = "animalPads", .optional = true, .read = Read, .check = Check, .build = Build};

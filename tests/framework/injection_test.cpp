/*
 * Checks how systems' pointer fields are filled when a scene starts. Build runs a scene builder,
 * start-up then offers the shared records, the config, the listed assets and the queued items to
 * the active systems, and the assertions compare the pointers each system ended up with. An item
 * fills a field if its object is of the field's class or derives from it, and a later match
 * replaces an earlier one. The last test checks that matching on InjectionItem alone, without a
 * scene.
 */
#include "framework_fixture.h"

using namespace fwtest;
using Tolvar::GameStateID;

namespace {

struct FishTuning : GameConfig {
    float speed = 1;
};
struct OtherTuning {};

class UIScreenLike : public Component {};
class ShopScreen final : public UIScreenLike {};

class Consumer : public Probe {
    TOLVAR_GAME_SYSTEM(Consumer)
public:
    // Fields are named by member pointer, and the type of each decides which items it accepts. The
    // field untouched is not listed, so its 7 must survive injection.
    static void RegisterInjections(InjectionFields& fields) {
        fields.Add<&Consumer::tuning>();
        fields.Add<&Consumer::anyConfig>();
        fields.Add<&Consumer::other>();
        fields.Add<&Consumer::screen>();
    }
    FishTuning* tuning = nullptr;
    GameConfig* anyConfig = nullptr;
    OtherTuning* other = nullptr;
    ShopScreen* screen = nullptr;
    int untouched = 7;
};

/// Inherits Consumer's fields without a registration of its own fields.
class ConsumerWithoutFields : public Probe {
    TOLVAR_GAME_SYSTEM(ConsumerWithoutFields)
};

}  // namespace

TEST_F(FrameworkTest, EverySystemActiveAtStartUpGetsTheSharedRecords) {
    ConsumerWithoutFields* plain = nullptr;
    Consumer* consumer = nullptr;
    ConsumerWithoutFields* late = nullptr;
    Build([&] {
        AddFramework();
        SceneObject& game = Declare(GameStateID::Game, "Game");
        plain = &AddSystem<ConsumerWithoutFields>("plain", game);
        consumer = &AddSystem<Consumer>("consumer", game);
        SceneObject& later = world.CreateObject("later");
        late = &AddSystem<ConsumerWithoutFields>("late", later);
        // Inactive while the scene starts, so it misses the injection; activating it later does
        // not make up for that.
        later.SetActive(false);
    });
    for (Probe* p : {static_cast<Probe*>(plain), static_cast<Probe*>(consumer)}) {
        EXPECT_EQ(p->Player(), playerInstaller->data.get());
        EXPECT_EQ(p->Player(), bootstrap->PlayerData());
        EXPECT_EQ(p->Config(), &config);
        // Null is ruled out first, since two null pointers would also pass the comparison below.
        EXPECT_NE(p->Game(), nullptr);
        EXPECT_EQ(p->Game(), bootstrap->GameData());
    }
    // The fixture's config is a GameConfig but not a FishTuning, so only the field of the base
    // type takes it.
    EXPECT_EQ(consumer->tuning, nullptr);
    EXPECT_EQ(consumer->anyConfig, &config);
    EXPECT_EQ(consumer->untouched, 7);

    world.FindObject("later")->SetActive(true);
    Frames(1);
    EXPECT_EQ(late->Player(), nullptr);
    EXPECT_EQ(late->Config(), nullptr);
}

TEST_F(FrameworkTest, ListedAssetsComeLastAndTheLastAcceptingOneWins) {
    FishTuning early, later;
    OtherTuning other;
    ShopScreen* shop = nullptr;
    Consumer* consumer = nullptr;
    Build([&] {
        AddFramework();
        // The field tuning is offered early, then later, and keeps later. The field anyConfig is
        // offered config, early and later in that order. The asset between them matches neither
        // field.
        injections->additionalInjections = {&early, &other, &later};
        consumer = &AddSystem<Consumer>("consumer", Declare(GameStateID::Game, "Game"));
        // Offered the way the UI manager offers screens: by base pointer, before Bootstrap starts.
        shop = &world.CreateObject("screen").AddComponent<ShopScreen>();
        bootstrap->itemsToInject.emplace_back(static_cast<UIScreenLike*>(shop));
    });
    EXPECT_EQ(consumer->tuning, &later);
    EXPECT_EQ(consumer->anyConfig, &later);  // accepts config too, but the listed asset comes after it
    EXPECT_EQ(consumer->Config(), &later);
    EXPECT_EQ(consumer->other, &other);
    EXPECT_EQ(consumer->screen, shop);
    EXPECT_EQ(consumer->Player(), playerInstaller->data.get());
}

// A game keeps its tuning in a subclass of GameConfig and sets it as Bootstrap's config, which
// holds it as a GameConfig: fields of the subclass's own type still get it.
TEST_F(FrameworkTest, AConfigSubclassReachesFieldsOfItsOwnClass) {
    FishTuning tuning;
    Consumer* consumer = nullptr;
    Build([&] {
        AddFramework();
        bootstrap->config = &tuning;
        consumer = &AddSystem<Consumer>("consumer", Declare(GameStateID::Game, "Game"));
    });
    EXPECT_EQ(consumer->tuning, &tuning);
    EXPECT_EQ(consumer->anyConfig, &tuning);
    EXPECT_EQ(consumer->Config(), &tuning);
    EXPECT_EQ(consumer->other, nullptr);
}

TEST(InjectionItem, AcceptsItsClassItsBasesAndNothingElse) {
    FishTuning tuning;
    const Tolvar::InjectionItem item(&tuning);
    EXPECT_EQ(item.As<FishTuning>(), &tuning);
    EXPECT_EQ(item.As<GameConfig>(), &tuning);
    EXPECT_EQ(item.As<const GameConfig>(), &tuning);
    EXPECT_EQ(item.As<OtherTuning>(), nullptr);
    // Exactly ignores inheritance: it answers for the object's own class and gives null for a base
    // that As accepts.
    EXPECT_EQ(item.Exactly<FishTuning>(), &tuning);
    EXPECT_EQ(item.Exactly<GameConfig>(), nullptr);
    // A const object is not handed out as a non-const one, though adding const, as above, is
    // allowed.
    EXPECT_EQ(Tolvar::InjectionItem(static_cast<const FishTuning*>(&tuning)).As<FishTuning>(), nullptr);
    EXPECT_EQ(Tolvar::InjectionItem(static_cast<GameConfig*>(nullptr)).As<GameConfig>(), nullptr);

    // Offered through a base pointer, it is still an object of its own class.
    const Tolvar::InjectionItem byBase(static_cast<GameConfig*>(&tuning));
    EXPECT_EQ(byBase.As<FishTuning>(), &tuning);
    EXPECT_EQ(byBase.Exactly<FishTuning>(), &tuning);
    EXPECT_EQ(byBase.As<OtherTuning>(), nullptr);
    // The real object decides: a plain GameConfig does not become a FishTuning.
    GameConfig plain;
    EXPECT_EQ(Tolvar::InjectionItem(&plain).As<FishTuning>(), nullptr);
}

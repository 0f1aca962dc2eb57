#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/services/scene_manager.h"

namespace {
int g_awakes = 0;
int g_destroys = 0;

class Counter final : public Component {
public:
    void Awake() override { ++g_awakes; }
    void OnDestroy() override { ++g_destroys; }
};

// Reloads the scene from inside a frame, as a restart button would.
class Reloader final : public Component {
public:
    void Update() override {
        if (reload) SceneManager::LoadScene(0);
        reload = false;
    }
    bool reload = false;
};

TEST(SceneManagerTest, LoadSceneRebuildsTheRegisteredScene) {
    g_awakes = g_destroys = 0;
    World world;
    world.RegisterScene(0, [](World& w) {
        w.CreateObject("Harbour").AddComponent<Counter>();
        w.CreateObject("Restart").AddComponent<Reloader>();
    });
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), -1);
    SceneManager::LoadScene(0);
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 0);
    EXPECT_EQ(g_awakes, 1);
    world.CreateObject("Leftover");

    // Asked during a frame, the load waits for the frame's end; the old objects go first.
    world.FindObject("Restart")->GetComponent<Reloader>()->reload = true;
    world.Step(0.02f);
    EXPECT_EQ(g_destroys, 1);
    EXPECT_EQ(g_awakes, 2);
    EXPECT_EQ(world.FindObject("Leftover"), nullptr);
    ASSERT_NE(world.FindObject("Harbour"), nullptr);
    EXPECT_EQ(world.roots().size(), 2u);

    EXPECT_THROW(SceneManager::LoadScene(7), std::out_of_range);
}
}  // namespace

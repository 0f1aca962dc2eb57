/*
 * Attaches to the given object an installer that creates one record when it is constructed and
 * appends a shared reference to it to the Bootstrap singleton's itemsToInject whenever Process
 * runs.
 */
#include "test_player_data.h"

#include <memory>

#include "framework/bootstrap.h"
#include "framework/installer.h"
#include "framework/player_data.h"
#include "platform/scene/scene_object.h"

namespace {
class OfferPlayerData final : public Tolvar::Installer {
public:
    std::shared_ptr<Tolvar::PlayerData> data = std::make_shared<Tolvar::PlayerData>();
    int Order() const override { return 2; }
    void Process() override { Tolvar::Bootstrap::Instance()->itemsToInject.emplace_back(data); }
};
}  // namespace

void player_test::AddTestPlayerData(SceneObject& bootstrapObject) { bootstrapObject.AddComponent<OfferPlayerData>(); }

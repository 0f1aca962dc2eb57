#include "app/sales_recorder.h"

#include "economy/fish_shop_component.h"
#include "fishing/stack_component.h"
#include "framework/bootstrap.h"
#include "framework/player_data.h"
#include "platform/scene/world.h"

SalesRecorder::SalesRecorder(World& world) : world_(world) {
    sales_.reserve(256);
    shops_.reserve(8);
}
SalesRecorder::~SalesRecorder() = default;

void SalesRecorder::AfterFrame() {
    const Tolvar::Bootstrap* bootstrap = Tolvar::Bootstrap::Instance();
    const Tolvar::PlayerData* player = bootstrap ? bootstrap->PlayerData() : nullptr;
    if (!player) return;
    if (game_ != bootstrap) {
        // Once the game has started: the shops are in the scene by then and stay with it.
        game_ = bootstrap;
        shops_.clear();
        for (FishShopComponent* shop : world_.FindAll<FishShopComponent>()) shops_.push_back({shop, 0});
        money_ = player->Money;
    }
    // A sale empties the shop's stack and credits the money in the same frame.
    for (Shop& s : shops_) {
        const int held = s.shop->stackComponent ? static_cast<int>(s.shop->stackComponent->attachedObject.size()) : 0;
        if (held == 0 && s.held > 0 && player->Money > money_)
            sales_.push_back({world_.time(), s.shop->gameObject().name, s.held, player->Money - money_});
        s.held = held;
    }
    money_ = player->Money;
}

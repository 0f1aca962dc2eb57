#include "app/session/sales_log.h"

#include "economy/fish_shop_component.h"
#include "framework/bootstrap.h"
#include "platform/scene/world.h"

SalesLog::SalesLog(World& world) : world_(world) { sales_.reserve(256); }

void SalesLog::Follow() {
    const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Instance();
    if (game == game_) return;
    // The old game's shops went with its scene, and their handlers with them.
    game_ = game;
    if (!game) return;
    for (FishShopComponent* shop : world_.FindAll<FishShopComponent>())
        shop->Sold.Add([this, shop](int fish, std::int32_t money) {
            sales_.push_back({world_.time(), shop->gameObject().name, fish, money});
        });
}

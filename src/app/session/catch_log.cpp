/*
 * Finds landings by comparing the boat stack's items with a copy kept from the previous call. An
 * item that leaves goes on a second list, and one that appears is counted unless it is found
 * there. Items are told apart by pointer alone. Both lists change only in Follow, so whatever
 * comes and goes between two calls is missed.
 */
#include "app/session/catch_log.h"

#include <algorithm>

#include "fishing/boat_stack.h"
#include "fishing/fish_component.h"
#include "fishing/stackable_item.h"
#include "framework/bootstrap.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace {
// More than any boat holds, so that following the stack never grows the list.
constexpr size_t kRoom = 256;
}  // namespace

CatchLog::CatchLog(World& world) : world_(world) {
    seen_.reserve(kRoom);
    ashore_.reserve(kRoom);
}

void CatchLog::Follow() {
    const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Instance();
    if (game != game_) {
        // A new game (the scene loaded anew) has a boat of its own.
        game_ = game;
        stack_ = game ? world_.FindFirst<BoatStack>() : nullptr;
        seen_.clear();
        ashore_.clear();
    }
    if (!stack_) return;
    // Done before the early return below: an item ashore can be bound to another stack or go
    // inactive while the boat's stack stays the same.
    std::erase_if(ashore_, [this](const IStackableItem* item) {
        const StackComponent* bound = item->AttachedStack();
        return (bound && bound != stack_) || !item->Transform().gameObject().activeInHierarchy();
    });
    const std::vector<IStackableItem*>& now = stack_->attachedObject;
    if (now.size() == seen_.size() && std::equal(now.begin(), now.end(), seen_.begin())) return;
    for (const IStackableItem* item : seen_)
        if (std::find(now.begin(), now.end(), item) == now.end() && ashore_.size() < kRoom) ashore_.push_back(item);
    for (const IStackableItem* item : now) {
        if (std::find(seen_.begin(), seen_.end(), item) != seen_.end()) continue;
        if (const auto back = std::find(ashore_.begin(), ashore_.end(), item); back != ashore_.end()) {
            ashore_.erase(back);  // handed back: caught once already
            continue;
        }
        // An item that is no StackableItem, or has no FishComponent, counts as the boat's.
        const auto* stackable = dynamic_cast<const StackableItem*>(item);
        const FishComponent* fish = stackable ? stackable->gameObject().GetComponent<FishComponent>() : nullptr;
        if (fish && fish->IsEating()) ++byAnimals_;
        else ++byBoat_;
    }
    seen_.assign(now.begin(), now.end());
}

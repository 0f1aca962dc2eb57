/*
 * Keeps the items in two linked views: itemsToSave owns them in order, and the map finds them by
 * id through raw pointers. Init rebuilds the map after construction or loading, and adding,
 * subtracting and comparing go through operator[], which refuses lookups until then. Each Item has
 * its own heap allocation, so growing or moving the vector leaves the map's pointers valid.
 */
#include "economy/items/items_inventory.h"

#include <set>
#include <stdexcept>

#include "platform/log/log.h"
#include "platform/serialization/serialization_error.h"

namespace Snippets::Items::Demo {

void ItemsInventory::Init(const std::vector<std::shared_ptr<const ItemConfig>>& itemConfigs) {
    items.clear();
    // Lowered first and raised last, so an Init that throws leaves the inventory refusing lookups.
    initialized = false;
    for (const auto& item : itemsToSave)
        if (!items.emplace(item->Id(), item.get()).second)
            throw std::invalid_argument("The inventory holds two items with the id \"" + item->Id() + "\"");
    for (const auto& config : itemConfigs) {
        if (!config) continue;
        // A kind already held gets its config set instead of a second item; a config whose id
        // repeats within the list ends up here too.
        if (auto found = items.find(config->Id()); found != items.end()) {
            found->second->SetConfig(config);
            continue;
        }
        itemsToSave.push_back(std::make_unique<Item>(config, 0.0f));
        items.emplace(config->Id(), itemsToSave.back().get());
    }
    initialized = true;
}

void ItemsInventory::RejectRepeatedIds(const std::vector<Item>& content) {
    std::set<std::string, std::less<>> ids;
    for (const Item& item : content)
        if (!ids.insert(item.Id()).second) throw SerializationError("the inventory holds two items with the id \"" + item.Id() + "\"");
}

Item* ItemsInventory::operator[](std::string_view id) {
    if (!initialized) {
        Log::Error("Inventory was not initialized");
        return nullptr;
    }
    auto found = items.find(id);
    if (found == items.end()) {
        Log::Error("Item with ID: " + std::string(id) + " not found. Check your init function");
        return nullptr;
    }
    return found->second;
}

void ItemsInventory::Add(const Item& item) {
    if (Item* own = (*this)[item.Id()]) own->Add(item);
}

void ItemsInventory::Add(const std::vector<Item>& list) {
    for (const Item& item : list) Add(item);
}

void ItemsInventory::Subtract(const Item& item) {
    if (Item* own = (*this)[item.Id()]) own->Subtract(item);
}

void ItemsInventory::Subtract(const std::vector<Item>& list) {
    for (const Item& item : list) Subtract(item);
}

bool ItemsInventory::IsEnough(const Item& item) {
    Item* own = (*this)[item.Id()];
    return own && own->CompareCount(item);
}

bool ItemsInventory::IsEnough(const std::vector<Item>& list) {
    // An empty list passes, so a recipe without ingredients is always covered.
    for (const Item& item : list)
        if (!IsEnough(item)) return false;
    return true;
}

bool ItemsInventory::IsEnough(const std::vector<Item>& list, std::vector<Item>& missingItems) {
    missingItems.clear();
    for (const Item& item : list)
        if (!IsEnough(item)) missingItems.push_back(item);
    return missingItems.empty();
}

}  // namespace Snippets::Items::Demo

#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/items/item.h"
#include "economy/items/item_config.h"

namespace Snippets::Items::Demo {

/// One item per kind, added to and taken from by whole items or lists of them (a recipe). Unusable
/// until Init; afterwards it holds every kind it was ever given, including kinds of an older save
/// that no longer have an asset. Operations on a kind it does not hold log an error and do nothing.
class ItemsInventory {
public:
    ItemsInventory() = default;
    ItemsInventory(ItemsInventory&&) = default;
    ItemsInventory& operator=(ItemsInventory&&) = default;

    /// The content, one entry per kind in order of creation: what is saved.
    std::vector<std::unique_ptr<Item>> itemsToSave;

    /// Binds saved items to their kinds and adds an empty item for every new kind. Throws
    /// std::invalid_argument when two items of itemsToSave share an id.
    void Init(const std::vector<std::shared_ptr<const ItemConfig>>& itemConfigs);
    bool IsInitialized() const { return initialized; }

    /// The item of a kind, or nullptr (with an error in the log) for an unknown id or before Init.
    Item* operator[](std::string_view id);

    void Add(const Item& item);
    void Add(const std::vector<Item>& list);
    /// Items that cannot be taken log their error; the others are still taken.
    void Subtract(const Item& item);
    void Subtract(const std::vector<Item>& list);
    bool IsEnough(const Item& item);
    /// Stops at the first item that is not enough.
    bool IsEnough(const std::vector<Item>& list);
    /// Checks every item; those that are not enough are copied into `missingItems` (replacing
    /// what it held).
    bool IsEnough(const std::vector<Item>& list, std::vector<Item>& missingItems);

    template <class Archive>
    void save(Archive& ar, std::uint32_t const version) const {
        (void)version;
        std::vector<Item> content;
        content.reserve(itemsToSave.size());
        for (const auto& item : itemsToSave) content.push_back(*item);
        ar(content);
    }
    template <class Archive>
    void load(Archive& ar, std::uint32_t const version) {
        // A version no game wrote (a newer game's, or damage) would be misread as this one.
        CheckSavedVersion(version, 1, 1);
        std::vector<Item> content;
        ar(content);
        RejectRepeatedIds(content);
        itemsToSave.clear();
        for (Item& item : content) itemsToSave.push_back(std::make_unique<Item>(item));
        items.clear();
        initialized = false;
    }

private:
    /// A saved inventory holds each kind once; throws SerializationError otherwise.
    static void RejectRepeatedIds(const std::vector<Item>& content);

    std::map<std::string, Item*, std::less<>> items;
    bool initialized = false;
};

}  // namespace Snippets::Items::Demo

CEREAL_CLASS_VERSION(Snippets::Items::Demo::ItemsInventory, 1);

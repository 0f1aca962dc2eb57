// The items demo's inventory as the game reads it: any text under "items.demo", and any bytes
// behind its Base64. The decoder must refuse an input with a SerializationError or return an
// inventory of counts a save may hold (finite, 0 to the bound) that writes back to exactly the bytes it was read from (anything else means damaged
// bytes were taken for a good record). Through the demo's own load, a refused text must be kept
// under the damaged key, and whatever loads must bind to the shipped item kinds without throwing.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "economy/items/items_demo.h"
#include "economy/items/items_inventory.h"
#include "framework/save/save_extension.h"
#include "framework/save/saved_bounds.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/storage/stored_settings.h"

namespace {
using Snippets::Items::Demo::ItemConfig;
using Snippets::Items::Demo::ItemsDemo;
using Snippets::Items::Demo::ItemsInventory;

void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "items_inventory: %s\n", what);
    std::abort();
}

void TryBytes(std::span<const std::uint8_t> bytes) {
    try {
        const ItemsInventory inventory = FromBytes<ItemsInventory>(bytes);
        for (const auto& item : inventory.itemsToSave)
            Require(std::isfinite(item->Count()) && item->Count() >= 0 && item->Count() <= Tolvar::SavedBounds::kMaxItemCount,
                    "a count beyond the bounds was accepted");
        const Bytes rewritten = ToBytes(inventory);
        Require(std::equal(rewritten.begin(), rewritten.end(), bytes.begin(), bytes.end()),
                "an inventory does not write back to the bytes it was read from");
    } catch (const SerializationError&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;  // current from here on: its own in-memory store is the one the game reads
    static const auto kinds = ItemConfig::LoadAll(ItemsDemo::resourcesPath);
    TryBytes(std::span(data, size));

    const std::string text(reinterpret_cast<const char*>(data), size);
    StoredSettings::DeleteAll();
    StoredSettings::SetString(ItemsDemo::saveKey, text);
    ScopedLogCapture log;
    ItemsInventory inventory = Tolvar::SaveExtension::LoadKeepingDamaged<ItemsInventory>(ItemsDemo::record);
    if (StoredSettings::HasKey(ItemsDemo::damagedSaveKey)) {
        Require(StoredSettings::GetString(ItemsDemo::damagedSaveKey) == text, "the damaged copy differs from the value");
        Require(inventory.itemsToSave.empty(), "a refused value left items");
    } else {
        Require(ToBase64(inventory) == text, "an inventory does not write back to the text it was read from");
    }
    inventory.Init(kinds);
    for (const auto& kind : kinds) Require(inventory[kind->Id()] != nullptr, "a shipped kind has no item after Init");
    return 0;
}

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/json.h"

namespace Snippets::Items::Demo {

/// One countable kind of item, read from a configuration asset under assets/items/. The file's
/// name is the kind's id ("items/ItemsDemo/stone.json" is the kind "stone").
///
///   { "icon": "stone", "worldObject": "Stone", "hasMaxValue": true, "maxValue": 99 }
///
/// Every field may be left out (no icon, no world object, no cap).
class ItemConfig {
public:
    /// The folder of assets/ that holds every item kind; loading paths are relative to it.
    static constexpr std::string_view kFolder = "items";

    std::string id;
    /// Sprite name of the kind's icon.
    std::string icon;
    /// Name of the template object that stands for the kind in the world.
    std::string worldObject;
    bool hasMaxValue = false;
    float maxValue = 0.0f;

    const std::string& Id() const { return id; }
    const std::string& Icon() const { return icon; }
    const std::string& WorldObject() const { return worldObject; }
    bool HasMaxValue() const { return hasMaxValue; }
    float MaxValue() const { return maxValue; }

    /// A kind named `id` from the fields of `data`. Throws JsonError (a SerializationError) naming
    /// `source` and the field when a field has the wrong type or the object holds a field it does
    /// not know.
    static ItemConfig FromJson(std::string id, const Json& data, std::string_view source);

    /// Every kind stored under `path` (relative to kFolder; empty for all of them), ordered by
    /// file path. Two files of one id (in different subfolders) are refused: ids must be unique.
    /// Throws as FromJson does, and as Resources::LoadAll does for a bad path or a bad file.
    static std::vector<std::shared_ptr<const ItemConfig>> LoadAll(std::string_view path);
};

}  // namespace Snippets::Items::Demo

/*
 * Turns JSON assets into item kinds, taking each kind's id from its file name and its settings
 * from the fields. Checking is strict: an unknown field, a wrong type or a repeated id throws, so
 * a caller of LoadAll gets either the whole list or none of it.
 */
#include "economy/items/item_config.h"

#include <cmath>
#include <set>

#include "platform/resources/resources.h"
#include "platform/serialization/serialization_error.h"

namespace Snippets::Items::Demo {

namespace {
// Joins the parts as source, field and rule, for example "wood.json: /maxValue: must be a number".
[[noreturn]] void Refuse(std::string_view source, std::string_view field, std::string_view rule) {
    throw SerializationError(std::string(source) + ": " + std::string(field) + ": " + std::string(rule));
}
}  // namespace

ItemConfig ItemConfig::FromJson(std::string id, const Json& data, std::string_view source) {
    if (!data.is_object()) Refuse(source, "/", "an item kind is a JSON object");
    ItemConfig config;
    config.id = std::move(id);
    // Walks the fields that are present, so an absent one keeps the default of ItemConfig.
    for (const auto& [key, value] : data.items()) {
        if (key == "icon" || key == "worldObject") {
            if (!value.is_string()) Refuse(source, "/" + key, "must be a string");
            (key == "icon" ? config.icon : config.worldObject) = value.get<std::string>();
        } else if (key == "hasMaxValue") {
            if (!value.is_boolean()) Refuse(source, "/hasMaxValue", "must be true or false");
            config.hasMaxValue = value.get<bool>();
        } else if (key == "maxValue") {
            if (!value.is_number() || !std::isfinite(value.get<double>())) Refuse(source, "/maxValue", "must be a number");
            config.maxValue = value.get<float>();
        } else {
            Refuse(source, "/" + key, "is not a field of an item kind (icon, worldObject, hasMaxValue, maxValue)");
        }
    }
    return config;
}

std::vector<std::shared_ptr<const ItemConfig>> ItemConfig::LoadAll(std::string_view path) {
    std::string folder(kFolder);
    if (!path.empty()) folder.append("/").append(path);
    std::vector<std::shared_ptr<const ItemConfig>> configs;
    std::set<std::string, std::less<>> ids;
    for (ResourceAsset& asset : Resources::LoadAll(folder)) {
        const std::string source = asset.path + ".json";
        // The id is what follows the last slash: "a/b/wood" gives "wood". Without a slash, npos +
        // 1 wraps to 0 and the whole path is the id.
        std::string id = asset.path.substr(asset.path.find_last_of('/') + 1);
        // Subfolders do not separate ids, so "a/wood" and "b/wood" clash. The set stores a copy,
        // which leaves id free to be moved below.
        if (!ids.insert(id).second) Refuse(source, "/", "another item kind under " + folder + " already has the id \"" + id + "\"");
        configs.push_back(std::make_shared<const ItemConfig>(FromJson(std::move(id), asset.data, source)));
    }
    return configs;
}

}  // namespace Snippets::Items::Demo

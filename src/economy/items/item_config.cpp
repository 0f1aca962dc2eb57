/*
 * Turns JSON assets into item kinds. LoadAll walks the assets of one folder, takes each id from
 * the file name and has FromJson fill a config from the data. A bad or repeated file throws out of
 * the loop, so a caller gets the whole list or none of it.
 */
#include "economy/items/item_config.h"

#include <set>

#include "platform/resources/resources.h"
#include "platform/serialization/json_reader.h"

namespace Snippets::Items::Demo {

ItemConfig ItemConfig::FromJson(std::string id, const Json& data, std::string_view source) {
    const JsonReader kind(data, std::string(source));
    kind.AllowOnly({"icon", "worldObject", "hasMaxValue", "maxValue"});
    ItemConfig config;
    config.id = std::move(id);
    if (kind.Has("icon")) config.icon = kind.Member("icon").AsText();
    if (kind.Has("worldObject")) config.worldObject = kind.Member("worldObject").AsText();
    if (kind.Has("hasMaxValue")) config.hasMaxValue = kind.Member("hasMaxValue").AsBool();
    // Item::Add reads the cap only when hasMaxValue is true, so a maxValue alone limits nothing.
    if (kind.Has("maxValue")) config.maxValue = static_cast<float>(kind.Member("maxValue").AsNumber());
    return config;
}

std::vector<std::shared_ptr<const ItemConfig>> ItemConfig::LoadAll(std::string_view path) {
    std::string folder(kFolder);
    if (!path.empty()) folder.append("/").append(path);
    std::vector<std::shared_ptr<const ItemConfig>> configs;
    std::set<std::string, std::less<>> ids;
    for (ResourceAsset& asset : Resources::LoadAll(folder)) {
        const std::string source = asset.path + ".json";
        // "items/ItemsDemo/stone" gives "stone"; without a slash, npos + 1 wraps to 0 and the
        // whole path is the id.
        std::string id = asset.path.substr(asset.path.find_last_of('/') + 1);
        if (!ids.insert(id).second) throw JsonError(source, "", "another item kind under " + folder + " already has the id \"" + id + "\"");
        configs.push_back(std::make_shared<const ItemConfig>(FromJson(std::move(id), asset.data, source)));
    }
    return configs;
}

}  // namespace Snippets::Items::Demo

/*
 * Turns the stored JSON text into the list of finished node keys and back. The constructor loads
 * the list and builds a hash set from it for lookups by key; CompleteNode extends both and writes
 * the list out again. Parse serves two readers: Load, which sets unreadable text aside and logs
 * the reason, and Saved, which answers nullopt and changes nothing.
 */
#include "tutorial/engine/tutorial_data_controller.h"

#include <optional>
#include <string>

#include "platform/log/log.h"
#include "platform/serialization/json.h"
#include "platform/storage/stored_settings.h"

namespace Snippets::Tutorial {

namespace {

constexpr const char* kMember = "CompletedNodes";

/// The record the text holds, or nullopt with the reason in `why`. Members other than the list
/// are ignored, and an object without the list is a record with no finished nodes.
std::optional<TutorialData> Parse(const std::string& text, std::string& why) {
    std::optional<Json> json = TryParseJson(text, &why);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        why = "it is not a JSON object";
        return std::nullopt;
    }
    TutorialData data;
    const auto list = json->find(kMember);
    // An object such as {} ends here with an empty record, while {"CompletedNodes":3} is refused
    // just below.
    if (list == json->end()) return data;
    if (!list->is_array()) {
        why = std::string("its \"") + kMember + "\" is not an array";
        return std::nullopt;
    }
    for (const Json& key : *list) {
        // One bad entry rejects the whole record: ["A",2] gives nullopt, not a list holding only
        // A.
        if (!key.is_string()) {
            why = std::string("its \"") + kMember + "\" holds something other than a node name";
            return std::nullopt;
        }
        data.CompletedNodes.push_back(key.get<std::string>());
    }
    return data;
}

}  // namespace

TutorialDataController::TutorialDataController() : data(Load()) {
    // A key stored twice stays twice in the list but once in the set.
    nodesMap.insert(data.CompletedNodes.begin(), data.CompletedNodes.end());
}

std::optional<TutorialData> TutorialDataController::Saved() {
    if (!StoredSettings::HasKey(kKey)) return TutorialData{};
    std::string why;
    return Parse(StoredSettings::GetString(kKey), why);
}

TutorialData TutorialDataController::Load() {
    if (!StoredSettings::HasKey(kKey)) return {};
    const std::string text = StoredSettings::GetString(kKey);
    std::string why;
    if (std::optional<TutorialData> loaded = Parse(text, why)) return std::move(*loaded);

    // Never let the next finished node overwrite progress we could not read: keep the text aside first.
    const bool replacing = StoredSettings::HasKey(kDamagedKey);
    // The HasKey check above has to come before this write, since afterwards the key exists and
    // the log would report a replaced copy every time.
    StoredSettings::SetString(kDamagedKey, text);
    Log::Error(std::string("The tutorial progress under \"") + kKey + "\" is damaged and cannot be read (" + why +
               "); it is kept under \"" + kDamagedKey + "\"" +
               (replacing ? ", replacing the older damaged copy there," : "") +
               " and the tutorial starts with no finished nodes");
    return {};
}

void TutorialDataController::CompleteNode(const std::string& key) {
    Log::Info("Node with key: " + key + " completed");
    // The list keeps the order for saving and the set answers HasKey, so both must change
    // together.
    data.CompletedNodes.push_back(key);
    nodesMap.insert(key);
    Save();
}

void TutorialDataController::Reset() {
    data.CompletedNodes.clear();
    nodesMap.clear();
}

void TutorialDataController::Save() const {
    // Starts from an empty object, so other members the stored text had are gone after a save.
    Json json = Json::object();
    json[kMember] = data.CompletedNodes;
    StoredSettings::SetString(kKey, ToJsonText(json));
}

}  // namespace Snippets::Tutorial

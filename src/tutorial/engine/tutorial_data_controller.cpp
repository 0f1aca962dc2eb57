#include "tutorial/engine/tutorial_data_controller.h"

#include <optional>
#include <string>

#include "framework/save/stored_record.h"
#include "platform/log/log.h"
#include "platform/serialization/json.h"
#include "platform/serialization/serialization_error.h"
#include "platform/storage/stored_settings.h"

namespace Snippets::Tutorial {

namespace {

constexpr const char* kMember = "CompletedNodes";
constexpr Tolvar::StoredRecord kRecord{TutorialDataController::kKey, TutorialDataController::kDamagedKey, "tutorial progress",
                                       "the tutorial starts with no finished nodes", "the tutorial starts over"};

/// The record the text holds; throws SerializationError saying why when it holds none. Members
/// other than the list are ignored, and an object without the list is a record with no finished
/// nodes.
TutorialData Parse(const std::string& text) {
    std::string why;
    std::optional<Json> json = TryParseJson(text, &why);
    if (!json) throw SerializationError(why);
    if (!json->is_object()) throw SerializationError("it is not a JSON object");
    TutorialData data;
    const auto list = json->find(kMember);
    if (list == json->end()) return data;
    if (!list->is_array()) throw SerializationError(std::string("its \"") + kMember + "\" is not an array");
    for (const Json& key : *list) {
        if (!key.is_string()) throw SerializationError(std::string("its \"") + kMember + "\" holds something other than a node name");
        data.CompletedNodes.push_back(key.get<std::string>());
    }
    return data;
}

}  // namespace

TutorialDataController::TutorialDataController() : data(Load()) {
    nodesMap.insert(data.CompletedNodes.begin(), data.CompletedNodes.end());
}

std::optional<TutorialData> TutorialDataController::Saved() { return Tolvar::PeekStoredRecord<TutorialData>(kRecord, Parse); }

TutorialData TutorialDataController::Load() { return Tolvar::LoadStoredRecord<TutorialData>(kRecord, Parse); }

void TutorialDataController::CompleteNode(const std::string& key) {
    Log::Info("Node with key: " + key + " completed");
    data.CompletedNodes.push_back(key);
    nodesMap.insert(key);
    Save();
}

void TutorialDataController::Reset() {
    data.CompletedNodes.clear();
    nodesMap.clear();
}

void TutorialDataController::Save() const {
    Json json = Json::object();
    json[kMember] = data.CompletedNodes;
    StoredSettings::SetString(kKey, ToJsonText(json));
}

}  // namespace Snippets::Tutorial

#include "tutorial/engine/tutorial_data_controller.h"

#include <optional>
#include <string>

#include "framework/save/stored_record.h"
#include "platform/log/log.h"
#include "platform/serialization/json_reader.h"
#include "platform/storage/stored_settings.h"

namespace Snippets::Tutorial {

namespace {

constexpr const char* kMember = "CompletedNodes";
constexpr Tolvar::StoredRecord kRecord{TutorialDataController::kKey, TutorialDataController::kDamagedKey, "tutorial progress",
                                       "the tutorial starts with no finished nodes", "the tutorial starts over"};

/// The record the text holds; throws JsonError (a SerializationError) saying where and why when
/// it holds none. Members other than the list are ignored, and an object without the list is a
/// record with no finished nodes.
TutorialData Parse(const std::string& text) {
    const Json json = JsonReader::Parse(text, TutorialDataController::kKey);
    const JsonReader record(json, TutorialDataController::kKey);
    if (!record.IsObject()) record.Fail("must be an object");
    TutorialData data;
    if (!record.Has(kMember)) return data;
    const JsonReader list = record.Array(kMember);
    for (size_t i = 0; i < list.Size(); ++i) data.CompletedNodes.push_back(list.At(i).AsText());
    return data;
}

}  // namespace

TutorialDataController::TutorialDataController() : data(Load()) {
    // A key stored twice stays twice in the list but once in the set.
    nodesMap.insert(data.CompletedNodes.begin(), data.CompletedNodes.end());
}

std::optional<TutorialData> TutorialDataController::Saved() { return Tolvar::PeekStoredRecord<TutorialData>(kRecord, Parse); }

TutorialData TutorialDataController::Load() { return Tolvar::LoadStoredRecord<TutorialData>(kRecord, Parse); }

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

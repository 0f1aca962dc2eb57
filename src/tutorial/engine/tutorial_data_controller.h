#pragma once
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "tutorial/engine/tutorial_data.h"

namespace Snippets::Tutorial {

/// Owns the saved tutorial progress: which nodes are finished. It lives in stored settings under
/// kKey as compact JSON, {"CompletedNodes":["A","B"]}, and is written each time a node finishes.
///
/// A stored value that is not such a JSON object never stops the game and is never lost: it is
/// handled as every stored record's is (framework/save/stored_record.h): copied to kDamagedKey, an
/// error says so, and the tutorial starts with no finished nodes. The damaged text stays under kKey
/// until the first node finishes and overwrites it.
class TutorialDataController {
public:
    static constexpr const char* kKey = "TutorialDataController";
    static constexpr const char* kDamagedKey = "TutorialDataController.damaged";

    /// Loads the saved progress (an empty record when there is none).
    TutorialDataController();

    /// The progress as stored right now, read without a word or a write: an empty record when
    /// nothing is stored, nullopt when the stored value cannot be read.
    static std::optional<TutorialData> Saved();

    /// Marks the node finished and saves.
    void CompleteNode(const std::string& key);
    /// Whether the node with this key is finished.
    bool HasKey(const std::string& key) const { return nodesMap.contains(key); }
    /// Forgets every finished node in memory; saves nothing by itself.
    void Reset();

    const std::vector<std::string>& CompletedNodes() const { return data.CompletedNodes; }

private:
    static TutorialData Load();
    void Save() const;

    TutorialData data;
    std::unordered_set<std::string> nodesMap;
};

}  // namespace Snippets::Tutorial

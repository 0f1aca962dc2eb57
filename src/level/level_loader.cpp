/*
 * Turns a level file into checked LevelData, or throws. LoadLevel reads the text, ParseLevel
 * parses it, and ReadLevel fills the records section by section, then checks the rules between
 * sections. The label LoadLevel makes first is passed along, so read, parse and rule errors name
 * the file alike.
 */
#include "level/level_loader.h"

#include "level/level_section.h"
#include "platform/resources/input_file.h"
#include "platform/resources/resources.h"

LevelData ParseLevel(const std::string& text, const std::string& file) { return ReadLevel(LevelReader::Parse(text, file), file); }

LevelData ReadLevel(const nlohmann::json& json, const std::string& file) {
    const LevelReader root(json, file);
    LevelData level;
    level.file = file;
    // The file's keys are the sections' keys, each read by its section.
    ReadObject(root, [&](LevelFields& f) {
        for (const LevelSection* section : LevelSections()) {
            if (!section->key) continue;
            // Runs only in ReadObject's reading pass. A section without a read function still
            // declares its key, so AllowOnly accepts it.
            auto read = [&](const LevelReader& value) {
                if (section->read) section->read(value, level);
            };
            if (section->optional) f.Optional(section->key, read);
            else f.Required(section->key, read);
        }
    });
    // Rules between sections, once every section has been read.
    for (const LevelSection* section : LevelSections())
        if (section->check && root.Has(section->key)) section->check(root.Member(section->key), level);
    return level;
}

std::string LevelFileLabel(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(Resources::Root(), ec);
    const std::filesystem::path full = std::filesystem::weakly_canonical(path, ec);
    if (!ec) {
        const std::filesystem::path rel = full.lexically_relative(root);
        // A file outside the root gives a path starting with "..", and one with no relative form
        // gives an empty path; both fall through to the path as given.
        if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    }
    return path.generic_string();
}

std::filesystem::path HarbourLevelPath() { return Resources::Root() / "levels" / "harbour.json"; }

LevelData LoadLevel(const std::filesystem::path& path) {
    const std::string label = LevelFileLabel(path);
    std::string text;
    try {
        text = ReadInputFile(path, kMaxLevelFileBytes, "a level");
    } catch (const InputFileError& e) {
        // Rethrown as JsonError so that an unreadable file reaches the caller just as a malformed
        // one does.
        throw JsonError(label, "", std::string("cannot be read: ") + e.what());
    }
    return ParseLevel(text, label);
}

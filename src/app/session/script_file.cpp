/*
 * Reads an input file and picks its reader by the outermost JSON type. An object goes to the
 * recording reader; anything else goes to the set-point parser, which refuses what is not an
 * array.
 */
#include "app/session/script_file.h"

#include "platform/resources/input_file.h"
#include "platform/serialization/json_reader.h"

namespace {
[[noreturn]] void Fail(const std::string& file, const std::string& rule) { throw JsonError(file, "", rule); }
}  // namespace

ScriptFile LoadScriptFile(const std::filesystem::path& file) {
    std::string text;
    try {
        // The form is unknown until the text is parsed, so the larger limit holds here: an array
        // of 2 MB is read, then refused by ParseScriptFile.
        text = ReadInputFile(file, InputRecording::kMaxBytes, "an input script");
    } catch (const InputFileError& e) {
        Fail(file.string(), std::string("cannot be read: ") + e.what());
    }
    return ParseScriptFile(text, file.string());
}

ScriptFile ParseScriptFile(const std::string& text, const std::string& file) {
    const Json json = JsonReader::Parse(text, file);
    ScriptFile out;
    if (json.is_object()) {
        out.recording = ReadInputRecording(json, file);
        return out;
    }
    // Set-points are written by hand or by a tool; a file of them larger than this is a mistake.
    if (text.size() > InputScript::kMaxBytes)
        Fail(file, "cannot be read: it is larger than 1 MB, the most an array of set-points may be (a recording may be 64 MB)");
    out.script = InputScript::Parse(text, file);
    return out;
}

#pragma once
// What an --input file holds, told apart by its form (docs/input-script.md): an array of joystick
// set-points (version 1) or a recorded session, an object that says "version": 2.
#include <filesystem>
#include <optional>
#include <string>

#include "app/session/input_recording.h"
#include "app/session/input_script.h"

struct ScriptFile {
    /// Exactly one of the two is set.
    std::optional<InputScript> script;
    std::optional<InputRecording> recording;
};

/// Reads and checks an input file: a regular file of at most InputScript::kMaxBytes for the array
/// form, InputRecording::kMaxBytes for a recording. Throws JsonError.
ScriptFile LoadScriptFile(const std::filesystem::path& file);
/// The same for text in memory; `file` is the name the errors use.
ScriptFile ParseScriptFile(const std::string& text, const std::string& file);

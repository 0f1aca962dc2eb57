#pragma once
// JSON through nlohmann: level files, tutorial progress, reports, analytics lines. Outside JSON is
// read through JsonReader (json_reader.h), which names the path of whatever is wrong with it.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

using Json = nlohmann::json;

/// The parsed value, or nullopt with the reason (the parser's message, which gives the position)
/// in `error` when given. Never throws: a number too large for a double and a NUL byte anywhere
/// in the text are failures like any syntax error.
std::optional<Json> TryParseJson(std::string_view text, std::string* error = nullptr);
/// Compact (indent -1) or indented text. Invalid UTF-8 in strings is replaced, not thrown on.
std::string ToJsonText(const Json& value, int indent = -1);

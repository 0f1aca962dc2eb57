#include "platform/serialization/json.h"


std::optional<Json> TryParseJson(std::string_view text, std::string* error) {
    // The parser takes a NUL byte for the end of the text and would ignore whatever follows; JSON
    // text never holds one (a string spells it \u0000).
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error) *error = "a NUL byte at byte " + std::to_string(nul) + ", which JSON text never holds";
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Every failure, a syntax error or a number too large for a double alike. The parser's
        // "[json.exception.parse_error.101] " tag says nothing to a reader.
        if (error) {
            const std::string_view what = e.what();
            const size_t tag = what.rfind("] ", what.find(' '));
            *error = std::string(what.substr(what.starts_with("[json.exception.") && tag != std::string_view::npos ? tag + 2 : 0));
        }
        return std::nullopt;
    }
}

std::string ToJsonText(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

#include "platform/serialization/json.h"

#include "platform/serialization/serialization_error.h"

std::optional<Json> TryParseJson(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

Json ParseJson(std::string_view text, std::string_view source) {
    std::string error;
    std::optional<Json> value = TryParseJson(text, &error);
    if (!value) throw SerializationError(std::string(source) + ": " + error);
    return std::move(*value);
}

std::string ToJsonText(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

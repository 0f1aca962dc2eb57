#pragma once
#include <stdexcept>

/// Bytes, Base64 text or JSON text could not be turned back into a value: it is damaged,
/// truncated or of another shape. The message says what was wrong.
class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The two keys that say what the file is: its format version and the level's name (for logs).
#include "level/level_section.h"

namespace {
void ReadFormat(const LevelReader& format, LevelData&) {
    if (!format.json().is_number_integer() || format.json().get<long long>() != 1)
        format.Fail("must be 1 (the only format this game reads)");
}

void ReadName(const LevelReader& name, LevelData& level) { ReadValue(name, level.name); }
}  // namespace

extern const LevelSection kFormatSection{.key = "format", .read = ReadFormat};
extern const LevelSection kNameSection{.key = "name", .optional = true, .read = ReadName};

// A level file as the game reads it, tried two ways. First the input is the whole file. Then, when
// it reads "<JSON pointer>\n<JSON value>", the value is put into the shipped harbour at that
// pointer (over the value there, or as a new member of an object there): random bytes seldom make
// a whole level, but a value set into a real one reaches every rule of every section.
//
// The reader must either refuse with a JsonError or return a level that keeps the bounds the game
// builds on: no number beyond the level range, stacks within their grid cap, fish within theirs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "level/level_loader.h"
#include "platform/serialization/json.h"

namespace {
void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "level_file: %s\n", what);
    std::abort();
}

bool InWorld(Vector3 v) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(v[i]) || std::fabs(v[i]) > kLargestNumber) return false;
    return true;
}

void RequireStack(const StackConfiguration& stack) {
    Require(stack.CellCount() >= 1 && stack.CellCount() <= 4096, "a stack grid outside 1 to 4096 cells was accepted");
    Require(stack.maxElement >= 0 && stack.maxElement < 4096, "a stack's maxElement outside 0 to 4095 was accepted");
}

void CheckAccepted(const LevelData& level) {
    RequireStack(level.boat.stack);
    RequireStack(level.fishShop.stack);
    Require(level.boat.stack.CellCount() > level.boat.stack.maxElement, "a boat smaller than its maxElement + 1 was accepted");
    long long fish = 0;
    for (const FishAreaData& area : level.fishAreas) {
        Require(area.spawn.amountFish >= 0, "a negative fish count was accepted");
        fish += area.spawn.amountFish;
        Require(InWorld(area.center), "a fish area beyond the level range was accepted");
    }
    Require(fish <= 2000, "more fish than a level may hold were accepted");
    for (const LandAreaData& land : level.land) Require(InWorld(land.center) && InWorld(land.size), "land beyond the level range was accepted");
    for (const BlockingEdgeData& e : level.blockingEdges) Require(InWorld(e.center) && InWorld(e.size), "an edge beyond the level range was accepted");
    for (const PropData& p : level.props) Require(InWorld(p.position) && InWorld(p.scale), "a prop beyond the level range was accepted");
    Require(InWorld(level.player.start) && InWorld(level.boat.mooringPosition) && InWorld(level.fishShop.position),
            "a start, mooring or shop beyond the level range was accepted");
}

template <class Read>
void TryLevel(Read read) {
    try {
        CheckAccepted(read());
    } catch (const JsonError&) {
    }
}

const Json& Harbour() {
    static const Json harbour = [] {
        std::ifstream in(HarbourLevelPath(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::optional<Json> json = TryParseJson(text);
        Require(json.has_value(), "the shipped harbour did not parse");
        return std::move(*json);
    }();
    return harbour;
}

// The harbour with `value` set at `pointer`, or nothing when the pointer names no place there.
// Arrays are never grown: "/land/99999999" would otherwise fill memory with nulls.
std::optional<Json> Spliced(std::string_view pointer, const Json& value) {
    try {
        Json level = Harbour();
        const Json::json_pointer at{std::string(pointer)};
        if (level.contains(at)) {
            level.at(at) = value;
            return level;
        }
        if (at.empty()) return std::nullopt;
        Json& parent = level.at(at.parent_pointer());
        if (!parent.is_object()) return std::nullopt;
        parent[at.back()] = value;
        return level;
    } catch (const Json::exception&) {
        return std::nullopt;  // not a pointer, or one through a missing or scalar value
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TryLevel([&] { return ParseLevel(text, "fuzz.json"); });

    const size_t newline = text.find('\n');
    if (text.empty() || text[0] != '/' || newline == std::string::npos) return 0;
    const std::optional<Json> value = TryParseJson(std::string_view(text).substr(newline + 1));
    if (!value) return 0;
    if (const std::optional<Json> level = Spliced(std::string_view(text).substr(0, newline), *value))
        TryLevel([&] { return ReadLevel(*level, "fuzz.json"); });
    return 0;
}

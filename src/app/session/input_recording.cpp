/*
 * Converts a recorded session to and from its JSON text. Reading starts with the version and the
 * table of permitted fields, then takes the frame lengths, because the later lists name frames by
 * index and are checked against that count. Keys and mouse buttons sit in separate JSON lists but
 * share one list of presses in memory, so the reader merges them and the writer splits them again.
 * Bad input ends in the reader's Fail calls, and the code after such a call counts on it not
 * returning.
 */
#include "app/session/input_recording.h"

#include <cstdio>
#include <limits>

#include "app/session/input_script.h"
#include "level/level_reader.h"
#include "platform/input/key_code.h"
#include "platform/serialization/base64.h"
#include "platform/serialization/float_text.h"

namespace {
// A direction the joystick gave is at most 1 long; in single precision a cut one may come out a
// few last bits longer.
constexpr float kLongestStick = 1.000001f;
// Upper limit for both width and height when a screen entry is read; the lower limit is 1 pixel.
constexpr int kLargestScreen = 16384;

// The names written here have to stay the same as the ones Read compares against, or a written
// recording could not be read back.
const char* SceneName(GameScene scene) { return scene == GameScene::ItemsDemo ? "items-demo" : "harbour"; }

// The frame of a list entry: a frame the recording has, not before the entry ahead of it (nor at
// it, when `strictly`).
long long FrameOf(const LevelReader& r, long long frames, long long before, bool strictly) {
    // This check comes first because with no frames the range below would be 0 to -1, which no
    // number can meet.
    if (frames == 0) r.Fail("must be the number of a frame, and the recording has none");
    const long long frame = r.AsInt(0, static_cast<int>(frames - 1));
    // With the entry before at frame 5, a strict list refuses 5 and takes 6, while a non-strict
    // list takes 5 again and refuses 4.
    if (frame < before || (strictly && frame == before))
        r.Fail(strictly ? "must be later than the frame of the entry before" : "must not be earlier than the frame of the entry before");
    return frame;
}

std::vector<float> ReadFrames(const LevelReader& r) {
    const size_t n = r.Size();
    // The count is checked before the reserve, so an oversized list is refused before memory is
    // set aside for it.
    if (n > static_cast<size_t>(InputRecording::kMaxFrames))
        r.Fail("must hold at most " + std::to_string(InputRecording::kMaxFrames) + " frames");
    std::vector<float> frames;
    frames.reserve(n);
    // Each length is in seconds and is held to the range 0 to 1.
    for (size_t i = 0; i < n; ++i) frames.push_back(r.At(i).AsFloat(InRange(0, 1)));
    return frames;
}

// The stick list holds changes of direction, not one entry per frame, so a frame may appear in it
// once at most.
std::vector<InputRecording::Stick> ReadStick(const LevelReader& r, long long frames) {
    std::vector<InputRecording::Stick> out;
    out.reserve(r.Size());
    for (size_t i = 0; i < r.Size(); ++i) {
        const LevelReader e = r.At(i);
        if (!e.IsArray() || e.Size() != 3) e.Fail("must be [frame, x, y]");
        InputRecording::Stick s;
        // The first entry is compared with -1 because the check is strict: starting from 0 would
        // refuse a stick change at frame 0.
        s.frame = FrameOf(e.At(0), frames, out.empty() ? -1 : out.back().frame, true);
        s.direction = {e.At(1).AsFloat(InRange(-1, 1)), e.At(2).AsFloat(InRange(-1, 1))};
        // The range checks on x and y alone are not enough: (1, 1) passes both, yet its squared
        // length is 2 and it is refused here. (0.6, 0.8) comes to about 1 and passes.
        if (s.direction.sqrMagnitude() > kLongestStick) e.Fail("must be at most 1 long, as a joystick's direction is");
        out.push_back(s);
    }
    return out;
}

// The entries of a list of objects {"frame", ...}: `read` takes the rest of each.
template <class Entry, class Read>
std::vector<Entry> ReadEntries(const LevelReader& list, long long frames, std::vector<const char*> fields, Read read) {
    // `fields` is taken by value, so callers list just their own fields and "frame" is added to
    // this copy.
    fields.insert(fields.begin(), "frame");
    std::vector<Entry> out;
    out.reserve(list.Size());
    for (size_t i = 0; i < list.Size(); ++i) {
        const LevelReader e = list.At(i);
        if (!e.json().is_object()) e.Fail("must be an object");
        e.AllowOnly(fields);
        Entry entry;
        // The check is not strict, so 0 works as the start for an entry at frame 0, and several
        // entries may share a frame, as a key that goes down and up within one frame needs.
        entry.frame = FrameOf(e.Member("frame"), frames, out.empty() ? 0 : out.back().frame, false);
        read(e, entry);
        out.push_back(std::move(entry));
    }
    return out;
}

// Null becomes an empty optional, which is kept apart from a stored value that happens to be
// empty. The flag in StoredRaw is false for a number and true for a string or Base64 bytes.
std::optional<StoredRaw> ReadSavedValue(const LevelReader& r) {
    const nlohmann::json& v = r.json();
    if (v.is_null()) return std::nullopt;
    if (v.is_number()) return StoredRaw{std::to_string(r.AsInt()), false};
    if (v.is_string()) return StoredRaw{v.get<std::string>(), true};
    if (!v.is_object()) r.Fail("must be null, an int, a text or {\"base64\": ...}");
    r.AllowOnly({"base64"});
    const LevelReader text = r.Member("base64");
    if (!text.json().is_string()) text.Fail("must be the value's bytes in Base64");
    std::string why;
    const auto bytes = Base64::TryDecode(text.json().get<std::string>(), &why);
    if (!bytes) text.Fail("must be the value's bytes in Base64 (" + why + ")");
    // Built from the byte range rather than from a C string, so zero bytes inside the value are
    // kept.
    return StoredRaw{std::string(bytes->begin(), bytes->end()), true};
}

InputRecording Read(const LevelReader& top) {
    // Tested ahead of the field check, so an object without a version gets the message that
    // explains both script forms instead of a complaint about some field.
    if (!top.Has("version"))
        top.FailMissing("version", "an input script is an array of set-points, or a recording: an object with \"version\": 2");
    top.AllowOnly({"version", "level", "levelCrc32", "seed", "scene", "save", "frames", "stick", "keys", "mouseButtons", "taps",
                   "screen", "debugView"});
    const LevelReader version = top.Member("version");
    if (const int v = version.AsInt(); v != InputRecording::kVersion)
        version.Fail(v == 1 ? "must be 2: version 1 is the array of set-points, which has no version field"
                            : "must be 2, the version this game reads");
    InputRecording rec;
    if (top.Has("level")) rec.level = top.Member("level").AsString();
    if (top.Has("levelCrc32")) {
        const LevelReader crc = top.Member("levelCrc32");
        const nlohmann::json& v = crc.json();
        // Negative and fractional numbers are not unsigned and fail. The comparison is made in 64
        // bits before the cast, which would otherwise wrap: 4294967296 would turn into 0.
        if (!v.is_number_unsigned() || v.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
            crc.Fail("must be an integer in [0, 4294967295]");
        rec.levelCrc32 = static_cast<std::uint32_t>(v.get<std::uint64_t>());
    }
    if (top.Has("seed")) rec.seed = top.Member("seed").AsInt();
    if (top.Has("scene")) {
        const LevelReader scene = top.Member("scene");
        const std::string name = scene.json().is_string() ? scene.json().get<std::string>() : "";
        if (name == "harbour") rec.scene = GameScene::Harbour;
        else if (name == "items-demo") rec.scene = GameScene::ItemsDemo;
        else scene.Fail("must be \"harbour\" or \"items-demo\"");
    }
    if (top.Has("save")) {
        const LevelReader save = top.Object("save");
        for (const std::string& key : save.Keys()) rec.save.push_back({key, ReadSavedValue(save.Member(key.c_str()))});
    }

    // Must be read before the lists below, whose frame numbers are checked against this count.
    rec.frames = ReadFrames(top.Array("frames"));
    const auto frames = static_cast<long long>(rec.frames.size());
    if (top.Has("stick")) rec.stick = ReadStick(top.Array("stick"), frames);
    if (top.Has("keys"))
        rec.presses = ReadEntries<InputRecording::Press>(top.Array("keys"), frames, {"key", "down"}, [](const LevelReader& e, auto& p) {
            const LevelReader key = e.Member("key");
            KeyCode code = KeyCode::None;
            if (!key.json().is_string() || !KeyCodeFromName(key.json().get<std::string>(), code))
                key.Fail("must name a key (\"W\", \"Space\", \"UpArrow\", \"F3\", ...)");
            p.code = static_cast<int>(code);
            p.down = e.Member("down").AsBool();
        });
    if (top.Has("mouseButtons")) {
        auto buttons = ReadEntries<InputRecording::Press>(top.Array("mouseButtons"), frames, {"button", "down"},
                                                          [](const LevelReader& e, auto& p) {
                                                              // Buttons 0 to 2 are shifted by kMouse so that they
                                                              // can share the list of presses with the key codes;
                                                              // the writer subtracts it again.
                                                              p.code = InputRecording::kMouse + e.Member("button").AsInt(0, 2);
                                                              p.down = e.Member("down").AsBool();
                                                          });
        // One list in frame order; within a frame the keys before the buttons, as they are written.
        std::vector<InputRecording::Press> all;
        all.reserve(rec.presses.size() + buttons.size());
        size_t k = 0, b = 0;
        // Takes the earlier head of the two lists, and the key on a tie. Keys at frames 3 and 7
        // with buttons at 3 and 5 give key 3, button 3, button 5, key 7. The size tests come
        // before the indexing, so a list that has run out is not read.
        while (k < rec.presses.size() || b < buttons.size())
            all.push_back(b == buttons.size() || (k < rec.presses.size() && rec.presses[k].frame <= buttons[b].frame) ? rec.presses[k++]
                                                                                                                       : buttons[b++]);
        // Replaced after the loop has ended, since the merge reads its keys from this same list.
        rec.presses = std::move(all);
    }
    if (top.Has("taps"))
        rec.taps = ReadEntries<InputRecording::Tap>(top.Array("taps"), frames, {"button"},
                                                   [](const LevelReader& e, auto& t) { t.button = e.Member("button").AsString(); });
    if (top.Has("screen"))
        rec.screen = ReadEntries<InputRecording::Screen>(top.Array("screen"), frames, {"width", "height"}, [](const LevelReader& e, auto& s) {
            s.width = e.Member("width").AsInt(1, kLargestScreen);
            s.height = e.Member("height").AsInt(1, kLargestScreen);
        });
    if (top.Has("debugView"))
        rec.debugView = ReadEntries<InputRecording::DebugView>(top.Array("debugView"), frames, {"shown"},
                                                               [](const LevelReader& e, auto& d) { d.shown = e.Member("shown").AsBool(); });
    return rec;
}

// ---- Writing

std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

// A stored value: an int as a number, a text as a string when it is UTF-8 that JSON can carry,
// anything else as its bytes in Base64.
std::string SavedValueText(const std::optional<StoredRaw>& value) {
    // An empty optional is written as null, which ReadSavedValue turns back into an empty
    // optional.
    if (!value) return "null";
    if (!value->text) {
        try {
            size_t used = 0;
            const int n = std::stoi(value->content, &used);
            // A number is written plainly if it is the exact text the int would print as. "42"
            // passes; "007" parses to 7 and prints as "7", and "12ab" stops after 2 of 4
            // characters, so both go on to Base64. Text that is no number, or one too large for an
            // int, makes stoi throw and ends there too.
            if (used == value->content.size() && std::to_string(n) == value->content) return value->content;
        } catch (const std::exception&) {
        }
    } else {
        try {
            // The strict handler throws on bytes that are not valid UTF-8, instead of replacing or
            // dropping them, and the catch then lets the value fall through to Base64.
            return nlohmann::json(value->content).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
        } catch (const nlohmann::json::exception&) {
        }
    }
    return "{\"base64\": " + Quoted(Base64::Encode(value->content)) + "}";
}

// Leaves the object open: the caller adds its own fields and the closing brace.
std::string Frame(long long frame) { return "{\"frame\": " + std::to_string(frame); }

// Writes `items` as a JSON list under `key`, one item per line; `last` leaves the comma off.
template <class List, class Item>
void WriteList(std::string& out, const char* key, const List& list, Item item, bool last = false) {
    out += std::string("  \"") + key + "\": [";
    // The comma goes in front of each item after the first, so none is left behind the final one,
    // which JSON would not accept.
    for (size_t i = 0; i < list.size(); ++i) out += (i ? ",\n    " : "\n    ") + item(list[i]);
    out += list.empty() ? "]" : "\n  ]";
    out += last ? "\n" : ",\n";
}
}  // namespace

InputRecording ReadInputRecording(const nlohmann::json& json, const std::string& file) {
    return Read(LevelReader(json, file));
}

// Level, checksum, seed and scene are left out when they are not set, while the save and the lists
// are written even when empty.
std::string InputRecordingText(const InputRecording& rec) {
    std::string out = "{\n  \"version\": " + std::to_string(InputRecording::kVersion) + ",\n";
    if (!rec.level.empty()) out += "  \"level\": " + Quoted(rec.level) + ",\n";
    if (rec.levelCrc32) out += "  \"levelCrc32\": " + std::to_string(*rec.levelCrc32) + ",\n";
    if (rec.seed) out += "  \"seed\": " + std::to_string(*rec.seed) + ",\n";
    if (rec.scene) out += std::string("  \"scene\": \"") + SceneName(*rec.scene) + "\",\n";
    out += "  \"save\": {";
    for (size_t i = 0; i < rec.save.size(); ++i)
        out += (i ? ",\n    " : "\n    ") + Quoted(rec.save[i].key) + ": " + SavedValueText(rec.save[i].value);
    out += rec.save.empty() ? "},\n" : "\n  },\n";

    // Frame lengths, twelve to a line.
    out += "  \"frames\": [";
    // A new line starts at entries 0, 12, 24 and so on; the others follow after a comma and a
    // space.
    for (size_t i = 0; i < rec.frames.size(); ++i)
        out += (i == 0 ? "\n    " : i % 12 == 0 ? ",\n    " : ", ") + ShortestFloatText(rec.frames[i]);
    out += rec.frames.empty() ? "],\n" : "\n  ],\n";

    WriteList(out, "stick", rec.stick, [](const InputRecording::Stick& s) {
        return "[" + std::to_string(s.frame) + ", " + ShortestFloatText(s.direction.x) + ", " + ShortestFloatText(s.direction.y) + "]";
    });
    std::vector<InputRecording::Press> keys, buttons;
    // The split keeps the order inside each group, so the down and up of one key within a frame
    // stay in sequence. How keys and buttons were interleaved within a frame is not written;
    // InputRecorder notes the keys first, which is also the order the merge in Read gives back.
    for (const InputRecording::Press& p : rec.presses) (p.code >= InputRecording::kMouse ? buttons : keys).push_back(p);
    WriteList(out, "keys", keys, [](const InputRecording::Press& p) {
        return Frame(p.frame) + ", \"key\": \"" + KeyCodeName(static_cast<KeyCode>(p.code)) + "\", \"down\": " + (p.down ? "true}" : "false}");
    });
    WriteList(out, "mouseButtons", buttons, [](const InputRecording::Press& p) {
        return Frame(p.frame) + ", \"button\": " + std::to_string(p.code - InputRecording::kMouse) + ", \"down\": " +
               (p.down ? "true}" : "false}");
    });
    WriteList(out, "taps", rec.taps, [](const InputRecording::Tap& t) { return Frame(t.frame) + ", \"button\": " + Quoted(t.button) + "}"; });
    WriteList(out, "screen", rec.screen, [](const InputRecording::Screen& s) {
        return Frame(s.frame) + ", \"width\": " + std::to_string(s.width) + ", \"height\": " + std::to_string(s.height) + "}";
    });
    // This list has to stay the final member, or pass the `last` flag on to whatever is written
    // after it, because the flag is what leaves out the comma before the closing brace.
    WriteList(
        out, "debugView", rec.debugView, [](const InputRecording::DebugView& d) { return Frame(d.frame) + ", \"shown\": " + (d.shown ? "true}" : "false}"); },
        true);
    out += "}\n";
    return out;
}

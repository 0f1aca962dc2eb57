/*
 * Turns the words after a command into an options struct, or into a one-line error. WalkFlags
 * splits the words into flags and values and passes each to the command's lambda, which tries
 * SessionFlag first and then its own flags. Values are written into the options as they are read,
 * so a failed parse leaves them partly filled, and a flag given twice keeps its last value. Rules
 * that join several flags, such as CheckSteering and the frame limit, run after the last word, so
 * the order of the flags does not matter to them.
 */
#include "app/cli/flags.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// Accepts a number only if the whole text is used up and it lies from lo to hi; openBelow shuts
// out lo itself. `out` is untouched on failure, so a default already there survives.
bool ParseFloatIn(const std::string& text, float lo, float hi, bool openBelow, float& out) {
    // On an empty text strtof stops at once with `end` on the terminating null, which the test
    // below would take for a complete number 0.
    if (text.empty()) return false;
    // strtof sets errno on a range error but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    // "12abc" leaves `end` on the "a" and is refused. NaN needs the isfinite test, since it
    // compares false with both limits.
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < lo || v > hi || (openBelow && v <= lo)) return false;
    out = v;
    return true;
}

// "86400", "1e-06": a float as a person would type it back.
std::string Shortest(float v) {
    char text[32];
    // %g keeps six significant digits and needs far fewer than 32 characters for any float.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

bool ParseSeconds(const std::string& text, float& out) { return ParseFloatIn(text, 0.0f, 86400.0f, false, out); }

// Digits only: a sign, a space or a second 'x' fails, where strtol would skip a leading space or
// take a sign.
bool ParseInt(const char* begin, const char* end, int& out) {
    if (begin == end) return false;
    long v = 0;
    for (const char* p = begin; p != end; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + (*p - '0');
        // Checked after each digit, so v is at most 100000 before the next multiplication and a
        // long run of digits cannot overflow it.
        if (v > 100000) return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool ParseSeed(const std::string& text, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // The text is read as a long long so the int limits can be tested before narrowing: 3000000000
    // parses, then is refused as above INT_MAX.
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* s = text.c_str();
    // Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x" fails on its empty
    // second half. w and h may already be overwritten when the range test fails.
    return ParseInt(s, s + x, w) && ParseInt(s + x + 1, s + text.size(), h) && w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}

// Walks "--flag value" and "--flag=value" words. `handle` gets the flag, a way to take its value
// (nullptr, with `error` set, when it is missing), whether the value came inline, and the word as
// typed; it returns false (with `error` set) on a bad word.
template <class Handle>
bool WalkFlags(const std::vector<std::string>& args, std::string& error, Handle handle) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string word = args[i];  // as typed, for messages
        std::string flag = word, value;
        bool inlineValue = false;
        // Only words that start with "--" are split, and at the first '=': "--level=a=b" gives the
        // flag "--level" and the value "a=b".
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag.resize(eq);
            inlineValue = true;
        }
        // Call it at most once per flag: without an inline value it moves the loop's own index on,
        // so the value is not walked as a flag. The next word is taken whatever it looks like,
        // which lets "--seed -5" work. The pointer is good only until the handler returns.
        auto takeValue = [&]() -> const std::string* {
            if (inlineValue) return &value;
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return nullptr;
            }
            value = args[++i];
            return &value;
        };
        if (!handle(flag, takeValue, inlineValue, word)) return false;
    }
    return true;
}

// A flag both commands take. Returns false with `error` set on a bad value, and leaves `known`
// false for a flag that is not the session's.
template <class TakeValue>
bool SessionFlag(const std::string& flag, TakeValue takeValue, bool inlineValue, SessionOptions& out, bool& known,
                 std::string& error) {
    known = true;
    // Stores a text value that must not be empty, so "--level=" is refused with an error.
    auto name = [&](std::string& into, const char* what) {
        const std::string* value = takeValue();
        if (!value) return false;
        if (value->empty()) {
            error = flag + " needs " + what;
            return false;
        }
        into = *value;
        return true;
    };
    if (flag == "--level") return name(out.levelPath, "a file name");
    if (flag == "--input") return name(out.inputPath, "a file name");
    if (flag == "--report") return name(out.reportPath, "a file name");
    if (flag == "--record") return name(out.recordPath, "a file name");
    if (flag == "--timeline-every") {
        const std::string* value = takeValue();
        if (!value) return false;
        if (!ParseFloatIn(*value, 0.1f, 86400.0f, false, out.timelineEvery)) {
            error = "--timeline-every wants a number of seconds from 0.1 to 86400, not '" + *value + "'";
            return false;
        }
        return true;
    }

    if (flag == "--data-dir") return name(out.dataDir, "a directory");
    if (flag == "--seconds") {
        const std::string* value = takeValue();
        if (!value) return false;
        if (!ParseSeconds(*value, out.seconds)) {
            error = "--seconds wants a number of seconds from 0 to 86400, not '" + *value + "'";
            return false;
        }
        return true;
    }
    if (flag == "--seed") {
        const std::string* value = takeValue();
        if (!value) return false;
        if (!ParseSeed(*value, out.seed)) {
            error = "--seed wants a whole number that fits 32 bits, not '" + *value + "'";
            return false;
        }
        // Records that a seed was typed, which the number alone cannot show when it equals the
        // default.
        out.seedGiven = true;
        return true;
    }
    if (flag == "--scene") {
        const std::string* value = takeValue();
        if (!value) return false;
        if (*value == "harbour") out.scene = GameScene::Harbour;
        else if (*value == "items-demo") out.scene = GameScene::ItemsDemo;
        else {
            error = "--scene wants harbour or items-demo, not '" + *value + "'";
            return false;
        }
        out.sceneGiven = true;
        return true;
    }
    // "--autopilot=1" skips this branch, stays unknown and ends in the caller's "unknown option"
    // message, which quotes the word as typed.
    if (flag == "--autopilot" && !inlineValue) {
        out.autopilot = true;
        return true;
    }
    known = false;
    return true;
}

// Needs the finished options. Since the first test refuses both steering flags together, the
// second can name the single one that was given.
bool CheckSteering(const SessionOptions& o, std::string& error) {
    if (o.autopilot && !o.inputPath.empty()) {
        error = "--input and --autopilot both steer the joystick; give one of them";
        return false;
    }
    if (o.scene == GameScene::ItemsDemo && (o.autopilot || !o.inputPath.empty())) {
        error = std::string(o.autopilot ? "--autopilot" : "--input") + " steers the harbour's joystick; the items demo has none";
        return false;
    }
    return true;
}
}  // namespace

bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& out, std::string& error) {
    const bool ok = WalkFlags(args, error, [&](const std::string& flag, auto takeValue, bool inlineValue, const std::string& word) {
        bool known = false;
        // A false return means a bad value with `error` already set; an unrecognised flag returns
        // true with `known` false and goes on to the branches below.
        if (!SessionFlag(flag, takeValue, inlineValue, out, known, error)) return false;
        if (known) return true;
        if (flag == "--screenshot") {
            const std::string* value = takeValue();
            if (!value) return false;
            if (value->empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            out.screenshotPath = *value;
        } else if (flag == "--size") {
            const std::string* value = takeValue();
            if (!value) return false;
            if (!ParseSize(*value, out.width, out.height)) {
                error = "--size wants WIDTHxHEIGHT in pixels (64 to 8192), not '" + *value + "'";
                return false;
            }
        } else if (flag == "--headless-fallback") {
            const std::string* value = takeValue();
            if (!value) return false;
            if (!ParseSeconds(*value, out.headlessFallbackSeconds)) {
                error = "--headless-fallback wants a number of seconds from 0 to 86400, not '" + *value + "'";
                return false;
            }
        } else {
            error = "unknown option '" + word + "'";
            return false;
        }
        return true;
    });
    return ok && CheckSteering(out, error);
}

bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& out, std::string& error) {
    bool haveSeconds = false;
    const bool ok = WalkFlags(args, error, [&](const std::string& flag, auto takeValue, bool inlineValue, const std::string& word) {
        bool known = false;
        if (!SessionFlag(flag, takeValue, inlineValue, out, known, error)) return false;
        // Remembers that the flag was typed, whatever its value, so an explicit "--seconds 0"
        // counts as given.
        haveSeconds |= known && flag == "--seconds";
        if (known) return true;
        if (flag == "--dt") {
            const std::string* value = takeValue();
            if (!value) return false;
            if (!ParseFloatIn(*value, kMinSimDt, 1.0f, false, out.dt)) {
                error = "--dt wants a frame time in seconds from 0.0001 to 1, not '" + *value + "'";
                return false;
            }
            return true;
        }
        error = "unknown option '" + word + "'";
        return false;
    });
    if (!ok) return false;
    // A recording (an input script of version 2) says how long it runs; whether --input names one
    // is known once the file is read.
    if (!haveSeconds && out.inputPath.empty()) {
        error = "sim needs --seconds N";
        return false;
    }
    // Each value can be within its own range while the pair is too much: 86400 seconds at a dt of
    // 0.0001 is about 864 million frames.
    if (const long long frames = SimFrames(out); frames > kMaxSimFrames) {
        error = "--seconds " + Shortest(out.seconds) + " in frames of --dt " + Shortest(out.dt) + " is " + std::to_string(frames) +
                " frames, more than the " + std::to_string(kMaxSimFrames) + " a run may step; give a longer --dt or fewer --seconds";
        return false;
    }
    return CheckSteering(out, error);
}

/*
 * Reads the words after play into PlayOptions and holds the usage text. ParsePlayOptions walks the
 * words once, taking a value either from the same word after '=' or from the next one, and checks
 * it with the small parsers above it. The first bad word stops the walk with a reason in error,
 * and options already read stay written.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
bool ParseSeconds(const std::string& text, float& out) {
    // Without this, empty text would count as 0: strtof converts nothing and leaves end on the
    // terminator.
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    // Refuses trailing text such as "5s", values too large for a float, and "nan" or "inf", which
    // strtof accepts.
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0.0f || v > 86400.0f) return false;
    out = v;
    return true;
}

bool ParseInt(const char* begin, const char* end, int& out) {
    if (begin == end) return false;
    long v = 0;
    for (const char* p = begin; p != end; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + (*p - '0');
        // Stops long before v could overflow, and is looser than the 8192 limit that ParseSize
        // applies.
        if (v > 100000) return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* s = text.c_str();
    // Each half must be digits only, so "540x", "x960" and "-540x960" all fail. The limits are
    // tested last, when w and h are already written.
    return ParseInt(s, s + x, w) && ParseInt(s + x + 1, s + text.size(), h) && w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}
}  // namespace

bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i], value;
        bool inlineValue = false;
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag.resize(eq);
            inlineValue = true;
        }
        // Leaves the value in the shared variable. For a separate word it also moves i on, so the
        // loop does not read that word as a flag.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        if (flag == "--screenshot") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            out.screenshotPath = value;
        } else if (flag == "--seconds") {
            if (!takeValue()) return false;
            if (!ParseSeconds(value, out.seconds)) {
                error = "--seconds wants a number of seconds from 0 to 86400, not '" + value + "'";
                return false;
            }
        } else if (flag == "--size") {
            if (!takeValue()) return false;
            if (!ParseSize(value, out.width, out.height)) {
                error = "--size wants WIDTHxHEIGHT in pixels (64 to 8192), not '" + value + "'";
                return false;
            }
        } else {
            // No value has been taken on this path, so args[i] is still the word as typed.
            error = "unknown option '" + args[i] + "'";
            return false;
        }
    }
    return true;
}

const char* UsageText() {
    // The pieces join into one string literal, so the pointer stays valid for the whole run and
    // must not be freed.
    return "usage: tidepaws play [--screenshot FILE.png] [--seconds N] [--size WxH]\n"
           "\n"
           "  play                 open the game window (portrait, resizable)\n"
           "  --screenshot FILE    render without showing a window and write the last frame as PNG\n"
           "  --seconds N          run N simulated seconds in fixed 1/60 s frames, then stop\n"
           "                       (with --screenshot and without --seconds: one frame)\n"
           "  --size WxH           window or picture size in pixels (default 540x960)\n"
           "\n"
           "Mouse drag is the on-screen joystick; WASD and the arrow keys steer too; F3 shows the debug overlay.\n";
}

#pragma once
// `tidepaws plot REPORT.json... -o economy.png`: the report's timeline as a picture a designer
// tuning prices reads at a glance. Above, the money over game time, every purchase marked where it
// was made (animals by kind, zones opened apart) with what it was and its price, every sale a dot;
// below, the fish aboard. Several reports (the runs of a pacing sweep) share the axes, a curve and
// a colour each, their purchases marked without words.
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// A report that cannot be plotted: "r.json: /timeline/samples/3/money: must be an integer".
class PlotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PlotRun {
    struct Sample {
        double time = 0;
        int money = 0, fishCarried = 0, trips = 0;
    };
    struct Event {
        double time = 0;
        bool sale = false;
        /// A purchase's "cat", "dog", "beaver" or "zone", its new level, a zone's title, and its price.
        std::string what, title;
        int level = 0, price = 0;
        /// The player's money after it.
        int money = 0;
    };
    /// The report's file name, its level, seed, input and game time.
    std::string file, level, input;
    int seed = 0;
    double simulatedTime = 0;
    std::vector<Sample> samples;
    std::vector<Event> events;
};

/// Reads what the plot needs of a report's text. Throws PlotError naming the file, path and rule.
PlotRun ReadPlotRun(const std::string& text, const std::string& file);

/// Draws the runs (at least one) into an RGBA picture of `width` x `height` (rows top first).
/// Throws std::runtime_error when the HUD's font cannot be found.
std::vector<std::uint8_t> DrawEconomy(const std::vector<PlotRun>& runs, int width, int height);

/// The command: `plot REPORT.json... -o FILE.png [--size WxH]`. Returns an exit status: 2 for a bad
/// command line or report (one line on stderr), 1 when the picture cannot be written.
int RunPlot(const std::vector<std::string>& args);

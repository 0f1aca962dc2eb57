/*
 * Turns one or more JSON reports into a PNG chart of money over time with a second panel below it.
 * RunPlot parses the arguments, has ReadPlotRun check each report into a PlotRun, then hands the
 * whole list to DrawEconomy, whose pixels go to the PNG writer. DrawEconomy first finds the
 * largest values over all runs, builds two Panel frames on one shared time axis, and then paints
 * in layers, so later calls cover earlier ones. The helpers keep no state of their own: they work
 * on the canvas, panel or run they are given.
 */
#include "app/plot/economy_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/plot/canvas.h"
#include "app/render/png_file.h"
#include "level/level_reader.h"
#include "platform/resources/input_file.h"
#include "platform/resources/output_file.h"

namespace {
// ---- Reading

constexpr std::size_t kMaxReportBytes = 256 * 1024 * 1024;

PlotRun Read(const LevelReader& top, const std::string& file) {
    PlotRun run;
    run.file = file;
    // A level or input that is missing or not a string is skipped, not rejected: the field stays
    // empty, and DrawEconomy then titles the picture with the file name or leaves the input out.
    if (top.Has("level") && top.Member("level").json().is_string()) run.level = top.Member("level").json().get<std::string>();
    if (top.Has("input") && top.Member("input").json().is_string()) run.input = top.Member("input").json().get<std::string>();
    if (top.Has("seed")) run.seed = top.Member("seed").AsInt();
    const LevelReader timeline = top.Member("timeline");
    if (timeline.json().is_null()) timeline.Fail("is null: the report has no timeline to plot (the items demo's has none)");
    const LevelReader samples = timeline.Array("samples");
    for (size_t i = 0; i < samples.Size(); ++i) {
        const LevelReader s = samples.At(i);
        PlotRun::Sample sample;
        sample.time = s.Member("time").AsFloat(InRange(0, kLargestNumber));
        sample.money = s.Member("money").AsInt();
        sample.fishCarried = s.Member("fishCarried").AsInt(0);
        sample.trips = s.Member("trips").AsInt(0);
        // Equal times pass; only a step back fails. This order makes samples.back() the latest
        // sample, which the game time below relies on.
        if (!run.samples.empty() && sample.time < run.samples.back().time) s.Member("time").Fail("must not be earlier than the sample before");
        run.samples.push_back(sample);
    }
    // The code below and DrawEconomy's summary call samples.back() without a test, so an empty
    // list must not get past this line.
    if (run.samples.empty()) samples.Fail("must hold a sample: the run played no frame");
    const LevelReader events = timeline.Array("events");
    for (size_t i = 0; i < events.Size(); ++i) {
        const LevelReader e = events.At(i);
        PlotRun::Event event;
        event.time = e.Member("time").AsFloat(InRange(0, kLargestNumber));
        event.money = e.Member("money").AsInt();
        // The presence of the key alone makes a sale, whatever its value; a purchase must name its
        // kind, level and price instead.
        event.sale = e.Has("sale");
        if (!event.sale) {
            event.what = e.Member("purchase").AsString();
            event.level = e.Member("level").AsInt(0);
            event.price = e.Member("price").AsInt();
            if (e.Has("title") && e.Member("title").json().is_string()) event.title = e.Member("title").json().get<std::string>();
        }
        run.events.push_back(std::move(event));
    }
    // An event may come after the last sample: with samples up to 899.5 and a final event at 900,
    // the run lasts 900.
    run.simulatedTime = std::max(run.samples.back().time, run.events.empty() ? 0.0 : run.events.back().time);
    return run;
}

// ---- Drawing

constexpr PlotColor kBackground{251, 251, 248};
constexpr PlotColor kPanel{255, 255, 255};
constexpr PlotColor kGrid{228, 228, 222};
constexpr PlotColor kInk{45, 45, 50};
constexpr PlotColor kSoftInk{110, 110, 118};
constexpr PlotColor kMoney{31, 95, 168};
constexpr PlotColor kSale{42, 157, 58};
constexpr PlotColor kZone{30, 140, 80};
constexpr PlotColor kFishFill{186, 216, 243};
constexpr PlotColor kFishLine{59, 127, 196};

// A colour each for the runs of a sweep.
constexpr PlotColor kRuns[] = {{31, 119, 180}, {255, 127, 14}, {44, 160, 44}, {214, 39, 40},  {148, 103, 189}, {140, 86, 75},
                               {227, 119, 194}, {127, 127, 127}, {188, 189, 34}, {23, 190, 207}, {57, 59, 121},  {173, 73, 74},
                               {99, 121, 57},  {206, 109, 189}, {82, 84, 163},  {231, 150, 156}};

PlotColor AnimalColor(const std::string& what) {
    if (what == "cat") return {226, 128, 36};
    if (what == "dog") return {52, 126, 205};
    if (what == "beaver") return {150, 98, 48};
    return kZone;
}

PlotColor WithAlpha(PlotColor c, std::uint8_t a) {
    c.a = a;
    return c;
}

// A step of 1, 2 or 5 times a power of ten that cuts `range` into about `parts`.
double NiceStep(double range, double parts) {
    if (range <= 0) return 1;
    // `power` is the power of ten at or below raw. A range of 15 in 16 parts gives raw 0.9375 and
    // power 0.1; 0.1, 0.2 and 0.5 are too small, so the step is 10 * 0.1 = 1.
    const double raw = range / parts, power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

std::string Number(double v) {
    char text[32];
    // Ticks are summed step by step, so a value within 1e-9 of a whole number counts as whole.
    // This branch also prints 1500000 in full, where %g would give 1.5e+06.
    if (std::fabs(v - std::round(v)) < 1e-9) std::snprintf(text, sizeof text, "%.0f", v);
    else std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string PurchaseLabel(const PlotRun::Event& e) {
    if (e.what == "zone") return (e.title.empty() ? "zone " + std::to_string(e.level) : e.title) + " " + std::to_string(e.price);
    return e.what + (e.level > 1 ? " L" + std::to_string(e.level) : "") + " " + std::to_string(e.price);
}

// One panel's frame: where it lies on the canvas and the values it spans.
struct Panel {
    float x0, y0, x1, y1;
    // X and Y divide by these, so they must be above zero; DrawEconomy ensures it by starting from
    // at least 1 second, 1 coin and 5 for the lower panel.
    double t1, v1;  // time from 0 to t1, values from 0 to v1
    float X(double t) const { return x0 + static_cast<float>(t / t1) * (x1 - x0); }
    // Canvas y grows downward, so values are measured up from the bottom edge y1: with y0 100, y1
    // 500 and v1 200, a value of 50 lands at 500 - 0.25 * 400 = 400.
    float Y(double v) const { return y1 - static_cast<float>(v / v1) * (y1 - y0); }
};

// The money of a run over time, from its samples and the exact money after each sale and purchase.
std::vector<std::pair<double, int>> MoneyPoints(const PlotRun& run) {
    std::vector<std::pair<double, int>> points;
    for (const PlotRun::Sample& s : run.samples) points.emplace_back(s.time, s.money);
    for (const PlotRun::Event& e : run.events) points.emplace_back(e.time, e.money);
    // The sort is stable, so at equal times samples stay before events and events keep the
    // report's order; the curve then leaves that moment at the money after the last event.
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return points;
}

// Money stays what it was until something changes it: drawn as steps.
void StepCurve(PlotCanvas& c, const Panel& p, const std::vector<std::pair<double, int>>& points, float width, PlotColor colour) {
    for (size_t i = 1; i < points.size(); ++i) {
        const float xa = p.X(points[i - 1].first), xb = p.X(points[i].first);
        const float ya = p.Y(points[i - 1].second), yb = p.Y(points[i].second);
        c.Line(xa, ya, xb, ya, width, colour);
        if (ya != yb) c.Line(xb, ya, xb, yb, width, colour);
    }
}

// Fills the panel's background first, so it must run before anything is drawn inside that panel.
// `tickStep` counts minutes when `minutes` is set, otherwise seconds.
void Axes(PlotCanvas& c, const Panel& p, double tickStep, const std::string& yTitle, bool minutes, bool timeLabels) {
    c.FillRect(p.x0, p.y0, p.x1, p.y1, kPanel);
    const double vStep = NiceStep(p.v1, 5);
    // The 1e-9 keeps the line at the top edge when the summed steps come out a hair above v1.
    for (double v = 0; v <= p.v1 + 1e-9; v += vStep) {
        const float y = p.Y(v);
        c.Line(p.x0, y, p.x1, y, 1, kGrid);
        c.Line(p.x0 - 5, y, p.x0, y, 1.2f, kInk);
        c.Text(p.x0 - 9, y + 5, 14, Number(v), kInk, TextAlign::Right);
    }
    const double unit = minutes ? 60.0 : 1.0;
    for (double t = 0; t <= p.t1 + 1e-9; t += tickStep * unit) {
        const float x = p.X(t);
        c.Line(x, p.y0, x, p.y1, 1, kGrid);
        c.Line(x, p.y1, x, p.y1 + 5, 1.2f, kInk);
        if (timeLabels) c.Text(x, p.y1 + 21, 14, Number(t / unit), kInk, TextAlign::Center);
    }
    c.Line(p.x0, p.y1, p.x1, p.y1, 1.5f, kInk);
    c.Line(p.x0, p.y0, p.x0, p.y1, 1.5f, kInk);
    c.TextUp(p.x0 - 58, (p.y0 + p.y1) / 2, 15, yTitle, kInk);
}

// Labels in rows above the money panel, each as far up as it fits beside the ones before it.
struct LabelRows {
    std::vector<float> rightEnds;
    // Takes the first row with more than 8 pixels to spare. After a label from 100 to 160 in row
    // 0, one from 150 to 210 opens row 1, and one starting at 170 returns to row 0, as 170 > 168.
    // Only the last right end of a row is remembered, so labels must come left to right.
    int Place(float left, float right) {
        for (size_t row = 0; row < rightEnds.size(); ++row)
            if (left > rightEnds[row] + 8) {
                rightEnds[row] = right;
                return static_cast<int>(row);
            }
        rightEnds.push_back(right);
        return static_cast<int>(rightEnds.size() - 1);
    }
};

void LegendEntry(PlotCanvas& c, float& x, float y, const std::string& text, int kind, PlotColor colour) {
    if (kind == 0) c.Line(x, y - 5, x + 22, y - 5, 2.5f, colour);
    if (kind == 1) c.Disc(x + 11, y - 5, 4, colour);
    if (kind == 2) c.Line(x + 11, y - 13, x + 11, y + 3, 1.5f, colour, 3);
    if (kind == 3) c.Triangle(x + 11, y - 5, 12, true, colour);
    if (kind == 4) c.FillRect(x, y - 11, x + 22, y, colour);
    c.Text(x + 28, y, 14, text, kInk);
    // `x` is the caller's own variable: moving it past the mark, the text and a gap lets the next
    // entry continue the row.
    x += 28 + c.TextWidth(text, 14) + 22;
}

std::string Clock(double seconds) {
    // Rounding before the split keeps the seconds below 60: 119.7 becomes 120 and prints "2:00".
    // Minutes do not roll over into hours, so 3725 prints "62:05".
    const long s = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}
}  // namespace

PlotRun ReadPlotRun(const std::string& text, const std::string& file) {
    try {
        return Read(LevelReader(LevelReader::Parse(text, file), file), file);
    } catch (const JsonError& e) {
        throw PlotError(e.what());
    }
}

std::vector<std::uint8_t> DrawEconomy(const std::vector<PlotRun>& runs, int width, int height) {
    PlotCanvas c(width, height, kBackground);
    const bool single = runs.size() == 1;
    const auto w = static_cast<float>(width), h = static_cast<float>(height);

    // Below the money: the fish aboard for one run; for a sweep, whose fish would be a thicket,
    // the purchases each run has made by then, which shows how far apart the seeds' paces lie.
    double end = 0;
    int most = 1, mostBelow = 1;
    for (const PlotRun& run : runs) {
        end = std::max(end, run.simulatedTime);
        for (const auto& [t, money] : MoneyPoints(run)) most = std::max(most, money);
        if (single)
            for (const PlotRun::Sample& s : run.samples) mostBelow = std::max(mostBelow, s.fishCarried);
        else
            mostBelow = std::max(mostBelow, static_cast<int>(std::count_if(run.events.begin(), run.events.end(), [](const auto& e) { return !e.sale; })));
    }
    end = std::max(end, 1.0);
    const bool minutes = end > 300;
    const double unit = minutes ? 60 : 1;
    // For an end of 900.016 s the range is about 15 minutes and the step 1 minute. Taking off a
    // ten-thousandth leaves 899.926 s, which rounds up to 15 steps, so t1 is 900; without that the
    // axis would run to 16 minutes.
    const double tickStep = NiceStep(end / unit, 16);
    // A run of 900 s ends a frame past 900: the axis still ends at 15 minutes.
    const double t1 = std::ceil(end * (1 - 1e-4) / (tickStep * unit)) * tickStep * unit;

    // Title and what was plotted.
    const PlotRun& first = runs.front();
    std::string title = "Money over game time: " + (first.level.empty() ? first.file : first.level);
    if (single) title += ", seed " + std::to_string(first.seed) + (first.input.empty() ? "" : ", " + first.input);
    else title += ", " + std::to_string(runs.size()) + " runs" + (first.input.empty() ? "" : " (" + first.input + ")");
    c.Text(24, 34, 22, title, kInk);
    std::string summary = Clock(end) + " of game time";
    if (single) {
        int purchases = 0, sales = 0;
        for (const PlotRun::Event& e : first.events) (e.sale ? sales : purchases) += 1;
        summary += ", " + std::to_string(purchases) + " purchases, " + std::to_string(sales) + " sales, " +
                   std::to_string(first.samples.back().trips) + " boat trips, " + std::to_string(first.samples.back().money) + " coins at the end";
    }
    c.Text(24, 58, 15, summary, kSoftInk);

    // Legend along the top right.
    float lx = single ? w - 600 : w - 330;
    if (single) {
        LegendEntry(c, lx, 58, "money", 0, kMoney);
        LegendEntry(c, lx, 58, "sale", 1, kSale);
        LegendEntry(c, lx, 58, "animal bought (price)", 2, AnimalColor("cat"));
        LegendEntry(c, lx, 58, "zone opened (price)", 3, kZone);
    } else {
        // In a sweep colour tells the runs apart, so the legend shows the marks in grey and only
        // their shape carries meaning.
        LegendEntry(c, lx, 58, "animal bought", 1, kSoftInk);
        LegendEntry(c, lx, 58, "zone opened", 3, kSoftInk);
    }

    const float left = 92, right = single ? 34 : 150;
    const float band = single ? 3 * 19.0f + 10 : 8;  // rows of purchase labels over the money
    const float top = 78 + band, bottom = 62;
    // For one run at height 860, top is 145 and bottom 62, leaving 653. The money panel takes 0.7
    // of 653 - 44, rounded to 426, and the lower panel the remaining 183.
    const float plotH = h - top - bottom, gap = 44;
    const float moneyH = std::round((plotH - gap) * 0.7f);
    // Rounds the top up to a whole grid step with 8% headroom. For most = 1000, 1080 in 5 parts
    // gives a step of 500 and a top of 1500; Axes then picks 500 again, so a grid line lies on the
    // upper edge.
    Panel money{left, top, w - right, top + moneyH, t1, NiceStep(most * 1.08, 5) * std::ceil(most * 1.08 / NiceStep(most * 1.08, 5))};
    // A largest count of 12 gives 13.8, so 14. With a top of at least 5 the grid step is at least
    // 1, which keeps the labels of these counts whole.
    const double belowTop = std::max(5.0, std::ceil(mostBelow * 1.15));
    Panel fish{left, top + moneyH + gap, w - right, h - bottom, t1, belowTop};

    Axes(c, money, tickStep, "money (coins)", minutes, false);
    Axes(c, fish, tickStep, single ? "fish aboard" : "purchases", minutes, true);
    c.Text((fish.x0 + fish.x1) / 2, h - 14, 15, minutes ? "game time (minutes)" : "game time (seconds)", kInk, TextAlign::Center);

    if (single) {
        const PlotRun& run = first;
        // The fish aboard, sampled: an area under steps.
        for (size_t i = 0; i + 1 < run.samples.size(); ++i) {
            const PlotRun::Sample &a = run.samples[i], &b = run.samples[i + 1];
            // Whole pixels, so that neighbouring steps meet without a seam.
            c.FillRect(std::round(fish.X(a.time)), fish.Y(a.fishCarried), std::round(fish.X(b.time)), fish.y1, kFishFill);
            c.Line(fish.X(a.time), fish.Y(a.fishCarried), fish.X(b.time), fish.Y(a.fishCarried), 1.5f, kFishLine);
            c.Line(fish.X(b.time), fish.Y(a.fishCarried), fish.X(b.time), fish.Y(b.fishCarried), 1.5f, kFishLine);
        }
        // Purchases: a dashed line from the label down to the money it left, zones with a triangle.
        LabelRows rows;
        // Drawn before the money curve, and the marks after it, so the dashed lines lie under the
        // curve and the marks stay visible on top.
        for (const PlotRun::Event& e : run.events) {
            if (e.sale) continue;
            const PlotColor colour = AnimalColor(e.what);
            const std::string label = PurchaseLabel(e);
            const float x = money.X(e.time), tw = c.TextWidth(label, 14);
            // The label is centred on its purchase but shifted at the picture's edges: at x = 92 a
            // text 200 wide would start at -8 and is moved to 4. The dashed line stays at x.
            const float lx0 = std::clamp(x - tw / 2, 4.0f, w - tw - 4);
            // The band above the panel has room for three rows, so a label that Place puts in a
            // later row is drawn in the third.
            const int row = std::min(rows.Place(lx0, lx0 + tw), 2);
            const float ly = top - band + 14 + 19.0f * static_cast<float>(row);
            c.Line(x, ly + 4, x, money.Y(e.money), 1.2f, WithAlpha(colour, 200), 4);
            c.Text(lx0, ly, 14, label, colour);
        }
        StepCurve(c, money, MoneyPoints(run), 2.5f, kMoney);
        for (const PlotRun::Event& e : run.events) {
            if (e.sale) c.Disc(money.X(e.time), money.Y(e.money), 3.2f, kSale);
            else if (e.what == "zone") c.Triangle(money.X(e.time), money.Y(e.money) - 1, 14, true, kZone);
            else c.Disc(money.X(e.time), money.Y(e.money), 4.5f, AnimalColor(e.what));
        }
    } else {
        for (size_t r = 0; r < runs.size(); ++r) {
            const PlotRun& run = runs[r];
            // The palette has 16 colours; the seventeenth run starts over with the first.
            const PlotColor colour = kRuns[r % std::size(kRuns)];
            // A running count of purchases: two at 30 s and 50 s in a run of 100 s give (0, 0),
            // (30, 1), (50, 2), (100, 2). The closing point carries the curve on to the run's end.
            std::vector<std::pair<double, int>> made = {{0.0, 0}};
            for (const PlotRun::Event& e : run.events)
                if (!e.sale) made.emplace_back(e.time, made.back().second + 1);
            made.emplace_back(run.simulatedTime, made.back().second);
            StepCurve(c, fish, made, 1.6f, WithAlpha(colour, 200));
            StepCurve(c, money, MoneyPoints(run), 1.6f, WithAlpha(colour, 210));
            for (const PlotRun::Event& e : run.events) {
                if (e.sale) continue;
                if (e.what == "zone") c.Triangle(money.X(e.time), money.Y(e.money) - 1, 11, true, colour);
                else c.Disc(money.X(e.time), money.Y(e.money), 3.2f, colour);
            }
            // The runs' names down the right.
            const float ly = top + 4 + 19.0f * static_cast<float>(r);
            c.Line(w - right + 16, ly - 5, w - right + 36, ly - 5, 2.5f, colour);
            c.Text(w - right + 42, ly, 13, "seed " + std::to_string(run.seed), kInk);
        }
    }
    return c.pixels();
}

int RunPlot(const std::vector<std::string>& args) {
    std::vector<std::string> inputs;
    std::string output;
    int width = 1400, height = 860;
    auto usage = [](const std::string& why) {
        std::fprintf(stderr, "tidepaws: %s\nusage: tidepaws plot REPORT.json... -o FILE.png [--size WxH]\n", why.c_str());
        return 2;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" || a == "--output" || a == "--size") {
            if (i + 1 >= args.size()) return usage(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--size") {
                int wv = 0, hv = 0;
                char extra = 0;
                // The %c catches trailing text: "800x600" converts two items and passes,
                // "800x600px" converts three and is refused, and "800" converts only one.
                if (std::sscanf(v.c_str(), "%dx%d%c", &wv, &hv, &extra) != 2 || wv < 320 || hv < 240 || wv > 8192 || hv > 8192)
                    return usage("--size wants WIDTHxHEIGHT in pixels (320x240 to 8192x8192), not '" + v + "'");
                width = wv, height = hv;
            } else {
                if (v.empty()) return usage(a + " needs a file name");
                output = v;
            }
        } else if (a.rfind("-", 0) == 0 && a.size() > 1) {
            // A lone "-" does not get here; it is taken as a report's name.
            return usage("unknown option '" + a + "'");
        } else {
            inputs.push_back(a);
        }
    }
    if (inputs.empty()) return usage("plot needs a report to draw");
    if (output.empty()) return usage("plot needs -o FILE.png, the picture to write");
    // With an error code, equivalent returns false instead of throwing when the output does not
    // exist yet, so a new file name passes the check.
    std::error_code ec;
    for (const std::string& in : inputs)
        if (std::filesystem::equivalent(in, output, ec))
            return usage("-o " + output + " is the report " + in + ": writing there would destroy it; give another file");

    std::vector<PlotRun> runs;
    try {
        // All reports are read and checked before anything is drawn, so one bad report ends the
        // command with the output file untouched.
        for (const std::string& in : inputs) {
            std::string text;
            try {
                text = ReadInputFile(in, kMaxReportBytes, "a report");
            } catch (const InputFileError& e) {
                throw PlotError(in + ": /: cannot be read: " + e.what());
            }
            runs.push_back(ReadPlotRun(text, in));
        }
    } catch (const PlotError& e) {
        std::fprintf(stderr, "tidepaws: %s\n", e.what());
        return 2;
    }
    try {
        // The picture is complete before WritePng is entered, so a failure while drawing leaves an
        // existing output file as it was.
        WritePng(output, width, height, DrawEconomy(runs, width, height));
    } catch (const OutputFileError& e) {
        std::fprintf(stderr, "tidepaws: cannot write the picture to %s: %s\n", output.c_str(), e.what());
        return 1;
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "tidepaws: cannot draw the picture: %s\n", e.what());
        return 1;
    }
    return 0;
}

// `tidepaws plot`: a report's timeline drawn, and what it refuses to draw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/plot/economy_plot.h"
#include "run_process.h"

namespace {
// A run of two minutes: the cat bought at once, two sales, the cat upgraded, a zone opened.
constexpr const char* kReport = R"({
  "level": "levels/harbour.json", "seed": 3, "input": "autopilot",
  "timeline": {"every": 10,
    "samples": [{"time": 0.02, "money": 25, "fishCarried": 0, "trips": 0}, {"time": 40, "money": 0, "fishCarried": 5, "trips": 1},
                {"time": 80, "money": 40, "fishCarried": 0, "trips": 2}, {"time": 120, "money": 500, "fishCarried": 3, "trips": 3}],
    "events": [{"time": 3, "purchase": "cat", "level": 1, "price": 25, "money": 0, "trips": 0},
               {"time": 50, "sale": "FishShop", "fish": 5, "amount": 140, "money": 140, "trips": 1},
               {"time": 60, "purchase": "cat", "level": 2, "price": 100, "money": 40, "trips": 1},
               {"time": 100, "sale": "FishShop", "fish": 6, "amount": 710, "money": 750, "trips": 2},
               {"time": 110, "purchase": "zone", "level": 1, "zone": "DogYard", "title": "Dog yard", "price": 250, "money": 500, "trips": 3}]}
})";

// Pixels of about this colour (a curve drawn a little see-through comes out near it).
size_t CountColour(const std::vector<std::uint8_t>& rgba, int r, int g, int b, int within = 0) {
    // Adds one for a pixel whose red, green and blue each lie no more than `within` from the
    // colour asked for; alpha is ignored. With the default of 0 only the exact colour counts, so
    // pixels blended at an edge are left out.
    size_t n = 0;
    // A step is one RGBA pixel of four bytes, and `i + 3` keeps the last channel inside the
    // buffer.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        n += std::abs(rgba[i] - r) <= within && std::abs(rgba[i + 1] - g) <= within && std::abs(rgba[i + 2] - b) <= within;
    return n;
}

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned. Writing a name again replaces the old content, which the refusal cases
// rely on.
std::string Write(const std::string& dir, const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
}
}  // namespace

TEST(Plot, DrawsTheMoneyItsPurchasesAndSalesAndTheFishAboard) {
    const PlotRun run = ReadPlotRun(kReport, "r.json");
    // The counts are asserted, not just expected, because `events[4]` below is read without
    // another bounds check.
    ASSERT_EQ(run.samples.size(), 4u);
    ASSERT_EQ(run.events.size(), 5u);
    EXPECT_EQ(run.events[4].title, "Dog yard");
    const std::vector<std::uint8_t> picture = DrawEconomy({run}, 1000, 640);
    // Width times height times four channels, 2,560,000 bytes here.
    ASSERT_EQ(picture.size(), 1000u * 640u * 4u);
    // The money curve, the sales' dots, the zone's triangle, the cat's marks and the fish's area,
    // each in its own colour, solid somewhere.
    EXPECT_GT(CountColour(picture, 31, 95, 168), 300u) << "money";
    // The marks are small, so a few dozen pixels are enough, while the filled area under the fish
    // curve has to cover thousands.
    EXPECT_GT(CountColour(picture, 42, 157, 58), 20u) << "sales";
    EXPECT_GT(CountColour(picture, 30, 140, 80), 20u) << "the zone";
    EXPECT_GT(CountColour(picture, 226, 128, 36), 20u) << "the cat";
    EXPECT_GT(CountColour(picture, 186, 216, 243), 2000u) << "fish aboard";

    // A sweep's runs share the picture, a colour each.
    PlotRun other = run;
    // The copy differs in seed and money alone. Samples and events rise by the same 150, so they
    // still agree with each other: the sale at 50 s leaves 290 instead of 140.
    other.seed = 4;
    for (PlotRun::Sample& sample : other.samples) sample.money += 150;
    for (PlotRun::Event& event : other.events) event.money += 150;
    const std::vector<std::uint8_t> sweep = DrawEconomy({run, other}, 1000, 640);
    // Within 30, the first colour takes reds from 1 to 61 and the second from 225 up, so no pixel
    // can count for both runs.
    EXPECT_GT(CountColour(sweep, 31, 119, 180, 30), 100u);
    EXPECT_GT(CountColour(sweep, 255, 127, 14, 30), 100u);
}

TEST(Plot, TheCommandWritesAPictureAndRefusesWhatItCannotDraw) {
    const std::string dir = MakeTempDir();
    ASSERT_FALSE(dir.empty());
    const std::string good = Write(dir, "good.json", kReport);
    // Naming one report twice gives two runs for a single picture, which also takes the command
    // through its path for several reports.
    EXPECT_EQ(RunPlot({good, good, "-o", dir + "/two.png", "--size", "800x500"}), 0);
    std::ifstream png(dir + "/two.png", std::ios::binary);
    // Starts as eight zero bytes, so a picture that is absent or too short fails the comparison
    // with the PNG signature.
    std::string head(8, '\0');
    png.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");

    // `error` is the part of the message that follows the file's name and a colon.
    struct Case {
        std::string report;
        const char* error;
    };
    const Case cases[] = {
        {"{}", "/timeline: is missing"},
        {R"({"timeline": null})", "/timeline: is null: the report has no timeline to plot"},
        {R"({"timeline": {"samples": [], "events": []}})", "/timeline/samples: must hold a sample"},
        {R"({"timeline": {"samples": [{"time": 1, "money": "lots", "fishCarried": 0, "trips": 0}], "events": []}})",
         "/timeline/samples/0/money: must be an integer"},
        {R"({"timeline": {"samples": [{"time": 5, "money": 1, "fishCarried": 0, "trips": 0},
                                      {"time": 4, "money": 1, "fishCarried": 0, "trips": 0}], "events": []}})",
         "/timeline/samples/1/time: must not be earlier than the sample before"},
        {"[1, 2", "/: is not valid JSON"},
    };
    // Each bad report is refused twice: by the reader, whose exception carries the message, and by
    // the command, whose status must be 2.
    for (const Case& c : cases) {
        const std::string file = Write(dir, "bad.json", c.report);
        try {
            ReadPlotRun(c.report, file);
            // Reached only when the reader accepts the report; it records a failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "drew " << c.report;
        } catch (const PlotError& e) {
            EXPECT_NE(std::string(e.what()).find(file + ": " + c.error), std::string::npos) << e.what();
        }
        EXPECT_EQ(RunPlot({file, "-o", dir + "/bad.png"}), 2) << c.report;
    }
    // One look after the loop covers all the cases, since they share this output name and a
    // picture left by one of them would still be there.
    EXPECT_FALSE(std::filesystem::exists(dir + "/bad.png"));
    EXPECT_EQ(RunPlot({good}), 2) << "no -o";
    EXPECT_EQ(RunPlot({"-o", dir + "/x.png"}), 2) << "no report";
    EXPECT_EQ(RunPlot({good, "-o", good}), 2) << "over its own report";
    // The report was written without an added newline, so its size equals the text's; a truncated
    // or overwritten report would differ.
    EXPECT_EQ(std::filesystem::file_size(good), std::string(kReport).size());
    // On Linux this device opens normally but fails writes as a full disk does. Status 1 tells
    // that failed write from the 2 of a refused request.
    EXPECT_EQ(RunPlot({good, "-o", "/dev/full"}), 1);
    std::filesystem::remove_all(dir);
}

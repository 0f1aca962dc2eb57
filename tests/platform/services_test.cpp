/*
 * Checks the haptics, analytics and web address services that game code reaches through static
 * calls, together with the backends behind them. The static calls go to the services of the
 * current World, so a test that uses them builds a world first, then either reads what the
 * recording defaults kept or points services() at a backend of its own. Other tests drive a
 * backend directly, with no facade in between. Log output is checked through a ScopedLogCapture
 * that is created before the calls it has to see.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/serialization/json_reader.h"
#include "platform/services/services.h"
#include "platform/temp_dir.h"

namespace {
// Gives the lines without their newlines; the newline that ends the last line adds no empty one. A
// file that cannot be opened gives an empty list, so callers notice it through their own size or
// content checks.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// ---- A world's backends
TEST(ServicesTest, EachWorldStartsWithDefaultsOfItsOwn) {
    ScopedLogCapture log;
    World first;
    Haptics::PlaySoftImpact();
    Analytics::TrackDesignEvent("buy_cat", 0);
    StoredSettings::SetInt("game.haptic.state", 0);
    EXPECT_FALSE(WebBrowser::OpenURL("https://example.com"));  // no browser unless the shell gives one
    EXPECT_TRUE(log.sink.Contains("WEB: no browser", LogLevel::Warning));
    {
        World second;  // current now: nothing of the first game shows
        EXPECT_FALSE(StoredSettings::HasKey("game.haptic.state"));
        Analytics::TrackDesignEvent("buy_dog", 0);
        Haptics::PlaySoftImpact();
        EXPECT_EQ(second.services().defaults.haptics.played(), 1);
        EXPECT_EQ(second.services().defaults.analytics.events, (std::vector<DesignEvent>{{"buy_dog", 0}}));
    }
    // Ending the inner world makes the outer one current again, and nothing the inner one recorded
    // has leaked into it. The default of 1 in the next check differs from the stored 0, so a lost
    // setting would show.
    EXPECT_EQ(World::CurrentOrNull(), &first);
    EXPECT_EQ(StoredSettings::GetInt("game.haptic.state", 1), 0);
    EXPECT_EQ(first.services().defaults.haptics.played(), 1);
    EXPECT_EQ(first.services().defaults.analytics.events, (std::vector<DesignEvent>{{"buy_cat", 0}}));
}

// ---- Haptics
TEST(HapticsTest, PulsesAreFeltOnlyWhileEnabledAndTheNativeOneLogsThem) {
    ScopedLogCapture log;
    NativeHaptics native;
    World world;
    // The world keeps a plain pointer, so the backend is declared before it and therefore outlives
    // it.
    world.services().haptics = &native;
    EXPECT_TRUE(Haptics::IsEnabled());  // on until the player's switch says otherwise
    Haptics::PlaySoftImpact();
    Haptics::SetEnabled(false);
    Haptics::PlaySoftImpact();
    Haptics::PlaySoftImpact();
    Haptics::SetEnabled(true);
    Haptics::PlaySoftImpact();
    // Requests count even while haptics are off, 1 + 2 + 1 = 4, but only the first and the last
    // pulse are played. The log holds exactly those two lines, so a suppressed pulse must not log
    // either.
    EXPECT_EQ(native.requested(), 4);
    EXPECT_EQ(native.played(), 2);
    EXPECT_EQ(log.sink.lines.size(), 2u);
    EXPECT_TRUE(log.sink.Contains("HAPTICS: soft impact", LogLevel::Info));
}

// ---- Analytics
TEST(AnalyticsTest, MemorySinkKeepsEventsInOrder) {
    World world;
    Analytics::TrackDesignEvent("buy_cat", 0);
    Analytics::TrackDesignEvent("unlock_zone_2", 0.5f);
    EXPECT_EQ(world.services().defaults.analytics.events,
              (std::vector<DesignEvent>{{"buy_cat", 0}, {"unlock_zone_2", 0.5f}}));
}

TEST(AnalyticsTest, JsonLinesAreAppendedWithGameTime) {
    TempDir dir;
    // Nothing here creates the "data" directory; the sink has to.
    const auto file = dir / "data" / JsonLinesAnalytics::kFileName;
    // A world left current by an earlier test would give the first event a time and break the
    // exact comparison with lines[0].
    ASSERT_EQ(World::CurrentOrNull(), nullptr);
    {
        JsonLinesAnalytics sink(file);
        sink.TrackDesignEvent("first_game_launch", 0);  // no world yet: no time
        World world;
        // Two steps of 0.25 add up to exactly 0.5, the time expected on the second line.
        world.Step(0.25f);
        world.Step(0.25f);
        // The quotes and the newline must be escaped in the output. A raw newline would split the
        // event and make the count below 3 instead of 2.
        sink.TrackDesignEvent("tutorial_step1_\"buy_animal\"\n", 0);
        // Each line is on disk as soon as it is tracked.
        EXPECT_EQ(Lines(file).size(), 2u);
    }
    // The byte \xff is not valid UTF-8, yet the event must still produce a line that parses. Only
    // its value is checked, not what became of the name.
    JsonLinesAnalytics(file).TrackDesignEvent(std::string("bad\xff"), 1.5f);  // appends, never truncates

    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"name":"first_game_launch","value":0.0})");
    Json second = JsonReader::Parse(lines[1], "line 2");
    EXPECT_EQ(second["name"], "tutorial_step1_\"buy_animal\"\n");
    EXPECT_DOUBLE_EQ(second["time"].get<double>(), 0.5);
    EXPECT_EQ(JsonReader::Parse(lines[2], "line 3")["value"], 1.5);
}

TEST(AnalyticsTest, UnwritableFileWarnsOnceAndGoesOn) {
    TempDir dir;
    std::ofstream(dir / "blocker") << "a file where a directory should be";
    // Two ways to be unwritable: the path is itself a directory, or its parent is a regular file,
    // so the directory cannot be created.
    for (const std::filesystem::path& file : {dir.path(), dir / "blocker" / "analytics.jsonl"}) {
        ScopedLogCapture log;
        JsonLinesAnalytics sink(file);
        for (int i = 0; i < 3; ++i) sink.TrackDesignEvent("buy_dog", 0);
        // Each lost event is counted, but only one warning is logged for the three. Sink and
        // capture are new in each pass, so both counts start from zero.
        EXPECT_EQ(sink.dropped(), 3);
        EXPECT_EQ(log.sink.Count(LogLevel::Warning), 1) << file;
        EXPECT_TRUE(log.sink.Contains("ANALYTICS: cannot write " + file.string()));
    }
}

// ---- Web addresses
TEST(WebBrowserTest, OnlyPlainHttpAndHttpsAddressesAreOpenable) {
    // The scheme is matched without regard to case. Shell characters are accepted because the
    // launcher gets the address as an argument, not through a shell.
    const char* accepted[] = {"https://example.com", "HTTP://example.com/a?b=1#c", "https://example.com/?q=$(id);rm%20-rf&x=`y`"};
    // Covers other schemes, a missing host, text before the scheme, spaces, control and non-ASCII
    // bytes, and excessive length. The explicit 25 keeps the NUL and what follows it: 19
    // characters, the NUL, then 5 more.
    const std::string rejected[] = {
        "", "ftp://example.com", "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "http:/example.com",
        "https://", "https:///path", "https://?q", " https://example.com", "-https://example.com", "httpsx://example.com",
        "https://exa mple.com", "https://example.com\n", "https://ex\tample.com", "https://example.com/\x7f",
        "https://exampl\xc3\xa9.com", std::string("https://example.com\0.evil", 25), "https://" + std::string(9000, 'a'),
    };
    for (const char* url : accepted) EXPECT_TRUE(IsOpenableUrl(url)) << url;
    for (const std::string& url : rejected) EXPECT_FALSE(IsOpenableUrl(url)) << url;
}

TEST(WebBrowserTest, FacadeRefusesWithAWarningAndPassesTheRestOn) {
    ScopedLogCapture log;
    MemoryWebBrowser browser;
    World world;
    world.services().webBrowser = &browser;
    EXPECT_FALSE(WebBrowser::OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(log.sink.Contains("WEB: refused", LogLevel::Warning));
    EXPECT_TRUE(WebBrowser::OpenURL("https://example.com"));
    // From here the backend still records the address but reports failure, which the facade must
    // hand back.
    browser.succeed = false;
    EXPECT_FALSE(WebBrowser::OpenURL("https://example.org"));
    // The refused file address is absent, so the facade stopped it before the backend was called.
    EXPECT_EQ(browser.opened, (std::vector<std::string>{"https://example.com", "https://example.org"}));
}

TEST(WebBrowserTest, SystemLauncherGetsTheAddressAsOneArgumentWithoutAShell) {
    TempDir dir;
    const auto script = dir / "launcher.sh", record = dir / "args.txt";
    // The script records its argument count and then its first argument, one per line. A count of
    // 1 followed by the full address proves that nothing was split or expanded.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    // Had a shell interpreted this, a file named pwned would appear. ${IFS} takes the place of the
    // spaces, which the address check refuses.
    const std::string url = "https://example.com/?a=1;touch${IFS}pwned&b=$(touch${IFS}pwned)|x>y`touch${IFS}pwned`";
    SystemWebBrowser browser(script.string());
    ASSERT_TRUE(browser.OpenURL(url));
    // The launcher runs on its own after OpenURL returns, so the record may be incomplete until it
    // has finished.
    browser.WaitForLaunched();
    EXPECT_EQ(Lines(record), (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

    EXPECT_FALSE(browser.OpenURL("file:///etc/passwd"));  // the backend checks too

    ScopedLogCapture log;
    SystemWebBrowser missing((dir / "no-such-launcher").string());
    // A launcher that cannot be started is reported by this very call, not only once the launched
    // process is waited for.
    EXPECT_FALSE(missing.OpenURL("https://example.com"));
    EXPECT_TRUE(log.sink.Contains("WEB: cannot start", LogLevel::Warning));
}
}  // namespace

/*
 * Checks the browser's haptics, analytics and link opening by replacing the globals they call with
 * script fakes that record into arrays. A test plants its fakes through BrowserPage::Run, drives
 * the C++ object, then reads the arrays back as JSON and compares. The fakes live in the one
 * global scope that the tests share, so each fixture's TearDown removes or restores what its tests
 * replaced.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/browser_page.h"
#include "platform/scene/world.h"
#include "platform/services/browser_analytics.h"
#include "platform/services/browser_haptics.h"
#include "platform/services/browser_web_browser.h"

namespace {
using nlohmann::json;

// A navigator whose vibrate calls are recorded (null: the page has no navigator at all).
void FakeNavigator(const char* navigator) {
    // The argument is pasted in as JavaScript source, so it can be an object literal or
    // `undefined`. Each call also empties `vibrations`, giving every case in a loop a clean
    // record, and `configurable` lets the next call redefine the property.
    BrowserPage::Run(std::string("globalThis.vibrations = []; Object.defineProperty(globalThis, 'navigator', "
                                 "{configurable: true, value: ") +
                     navigator + "});");
}

class BrowserHapticsTest : public testing::Test {
protected:
    void TearDown() override { BrowserPage::Run("delete globalThis.navigator;"); }
    json Vibrations() { return json::parse(BrowserPage::Run("return vibrations;")); }
};

TEST_F(BrowserHapticsTest, PulsesBuzzWhileSwitchedOnWhereTheBrowserCanVibrate) {
    FakeNavigator("{vibrate: function(ms) { vibrations.push(ms); return true; }}");
    BrowserHaptics haptics;
    haptics.PlaySoftImpact();
    haptics.SetEnabled(false);
    haptics.PlaySoftImpact();
    haptics.SetEnabled(true);
    haptics.PlaySoftImpact();
    // Of three requests the middle one came while switched off: all three count as requested, two
    // as played, and two pulses reach the browser.
    EXPECT_EQ(Vibrations(), json::array({BrowserHaptics::kSoftImpactMs, BrowserHaptics::kSoftImpactMs}));
    EXPECT_EQ(haptics.requested(), 3);
    EXPECT_EQ(haptics.played(), 2);
}

TEST_F(BrowserHapticsTest, BrowsersThatCannotOrMayNotVibrateAreLeftInPeace) {
    const char* navigators[] = {
        "undefined",                                                                   // no navigator
        "{}",                                                                          // no vibration (iOS)
        "{vibrate: function() { throw new Error('blocked by a permissions policy'); }}",
        "{userActivation: {hasBeenActive: false}, vibrate: function(ms) { vibrations.push(ms); }}",  // before a tap
    };
    for (const char* navigator : navigators) {
        SCOPED_TRACE(navigator);
        FakeNavigator(navigator);
        BrowserHaptics haptics;
        haptics.PlaySoftImpact();
        // `played` counts what the switch let through, not what was felt, so it is 1 even where
        // the browser did nothing. The fake that throws also shows that the exception stays inside
        // PlaySoftImpact.
        EXPECT_EQ(haptics.played(), 1);
        EXPECT_EQ(Vibrations(), json::array());
    }
    // The same fake with `hasBeenActive` true does record a pulse, so it was the flag that held
    // back the last case above.
    FakeNavigator("{userActivation: {hasBeenActive: true}, vibrate: function(ms) { vibrations.push(ms); }}");
    BrowserHaptics().PlaySoftImpact();
    EXPECT_EQ(Vibrations().size(), 1u);
}

class BrowserAnalyticsTest : public testing::Test {
protected:
    void SetUp() override {
        // Both console functions write to one array, so a test can check the order of lines and
        // errors together; the "error: " prefix tells them apart.
        BrowserPage::Run("globalThis.consoleLines = []; globalThis.savedConsole = console.log;"
                         "console.log = function(line) { consoleLines.push(line); };"
                         "globalThis.savedError = console.error; console.error = function(e) { consoleLines.push('error: ' + e); };");
    }
    void TearDown() override {
        // Module outlives the test, so a hook left on it would be called by the next test's
        // events.
        BrowserPage::Run("console.log = savedConsole; console.error = savedError; delete Module.onDesignEvent;");
    }
    json Lines() { return json::parse(BrowserPage::Run("return consoleLines;")); }
};

TEST_F(BrowserAnalyticsTest, EventsGoToTheConsoleAsTheDesktopsLinesAndToThePagesHook) {
    // The hook parses `line` before recording, so a line that was not valid JSON would leave no
    // record in `hooked`.
    BrowserPage::Run("globalThis.hooked = []; Module.onDesignEvent = function(name, value, line) {"
                     " hooked.push([name, value, JSON.parse(line)]); };");
    BrowserAnalytics analytics;
    analytics.TrackDesignEvent("Tutorial:Step:Boat", 3);
    {
        // Only the second event is sent while a world exists, so only it carries a time: one step
        // of 0.25 s gives 0.25.
        World world;
        world.Step(0.25f);
        analytics.TrackDesignEvent("Zoo:Buy:\"Cat\"", 1.5f);
    }
    EXPECT_EQ(Lines(), json::array({"ANALYTICS: " + DesignEventJson("Tutorial:Step:Boat", 3),
                                    "ANALYTICS: {\"name\":\"Zoo:Buy:\\\"Cat\\\"\",\"value\":1.5,\"time\":0.25}"}));
    EXPECT_EQ(json::parse(BrowserPage::Run("return hooked;")),
              json::parse(R"([["Tutorial:Step:Boat", 3, {"name": "Tutorial:Step:Boat", "value": 3.0}],
                              ["Zoo:Buy:\"Cat\"", 1.5, {"name": "Zoo:Buy:\"Cat\"", "value": 1.5, "time": 0.25}]])"));
}

TEST_F(BrowserAnalyticsTest, AHookThatThrowsCostsAConsoleErrorAndNothingElse) {
    BrowserPage::Run("Module.onDesignEvent = function() { throw new Error('debug log is gone'); };");
    BrowserAnalytics analytics;
    analytics.TrackDesignEvent("A", 1);
    analytics.TrackDesignEvent("B", 2);
    const json lines = Lines();
    // Two events give four lines: A's line, its error, B's line, its error. The console line
    // therefore comes before the hook is called, and a failed hook is called again for the next
    // event.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "error: Error: debug log is gone");
    EXPECT_EQ(lines[2], "ANALYTICS: " + DesignEventJson("B", 2));
}
}  // namespace

namespace {
class BrowserWebBrowserTest : public testing::Test {
protected:
    void TearDown() override { BrowserPage::Run("delete globalThis.open;"); }
};

TEST_F(BrowserWebBrowserTest, OpensANewTabThatCannotReachBackIntoTheGame) {
    // The fake tab starts with an `opener`, so the null expected below can only come from the
    // backend clearing it after opening.
    BrowserPage::Run("globalThis.tabs = []; globalThis.open = function(url, target) {"
                     " var tab = {url: url, target: target, opener: 'the game'}; tabs.push(tab); return tab; };");
    BrowserWebBrowser browser;
    EXPECT_TRUE(browser.OpenURL("https://example.org/privacy?lang=en"));
    // Refused addresses must not reach `open` at all: the list of tabs below holds just the https
    // one.
    EXPECT_FALSE(browser.OpenURL("javascript:alert(1)"));
    EXPECT_FALSE(browser.OpenURL("file:///etc/passwd"));
    EXPECT_EQ(json::parse(BrowserPage::Run("return tabs;")),
              json::parse(R"([{"url": "https://example.org/privacy?lang=en", "target": "_blank", "opener": null}])"));
}

TEST_F(BrowserWebBrowserTest, ABlockedOrMissingWindowIsAFailureNotACrash) {
    const char* opens[] = {
        "delete globalThis.open;",                                            // no window (a worker, node)
        "globalThis.open = function() { return null; };",                     // a pop-up blocker
        "globalThis.open = function() { throw new Error('sandboxed frame'); };",
    };
    for (const char* open : opens) {
        SCOPED_TRACE(open);
        BrowserPage::Run(open);
        EXPECT_FALSE(BrowserWebBrowser().OpenURL("https://example.org/"));
    }
}
}  // namespace

/*
 * Checks how the text of a game's event log is bounded: an ordinary run drops its oldest lines to
 * stay under a cap, while a run with an automation switch set keeps them. Both tests fill a new
 * Game through Flood, then search the log. Flood hands back the number of its last line, so the
 * newest one can be looked for.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/game_access.h"
#include "platform/time.h"
#include "test_context.h"

namespace sb {
namespace {

// The log's clock is the game clock.
class EventLog : public TestContext {};

// About 6 MB of lines numbered in order, each "buy,<clock>,line <n> ...".
void Flood(Game& g, int& last) {
  const std::string pad(80, '.');
  for (last = 0; last < 70000; ++last) g.Log("buy", "line " + std::to_string(last) + " " + pad);
  // The loop leaves 70000 here; the last line written is 69999.
  --last;
}

TEST_F(EventLog, ANormalRunKeepsOnlyItsNewestLines) {
  Game g;
  int last = 0;
  Flood(g, last);
  const std::string& log = g.EventLog();
  EXPECT_LE(log.size(), Game::LogCapBytes);
  // Cutting at a line boundary may lose part of a line more, and a line is about 100 bytes.
  EXPECT_GE(log.size(), Game::LogKeepBytes - 200);
  EXPECT_EQ(log.rfind("type,time,detail\nbuy,0.00,line ", 0), 0u) << "the header stays, then whole lines";
  EXPECT_EQ(log.find("line 0 "), std::string::npos) << "the oldest went";
  EXPECT_NE(log.find("line " + std::to_string(last) + " "), std::string::npos) << "the newest stayed";
  // Nothing torn: every line after the header is a whole one.
  size_t lines = 0;
  // If the last line had no newline, npos + 1 would wrap to 0 and the header would fail the
  // compare.
  for (size_t at = log.find('\n') + 1; at < log.size(); at = log.find('\n', at) + 1, ++lines)
    ASSERT_EQ(log.compare(at, 4, "buy,"), 0) << "at byte " << at;
  EXPECT_GT(lines, 30000u);
}

TEST_F(EventLog, AutomatedRunsKeepEveryLine) {
  struct Case {
    const char* what;
    void (*set)(GameAccess&);
  };
  const Case cases[] = {
      {"-autoplay", [](GameAccess& a) { a.AutoplayOn() = true; }},
      {"-quitafter", [](GameAccess& a) { a.QuitAfter() = 7200; }},
      {"-outdir", [](GameAccess& a) { a.OutDir() = "/tmp/soakbill_out"; }},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, and the check below expects the stamp 0.00.
    Time::Reset();
    Game g;
    GameAccess a{g};
    c.set(a);
    int last = 0;
    Flood(g, last);
    EXPECT_GT(g.EventLog().size(), Game::LogCapBytes) << c.what;
    EXPECT_NE(g.EventLog().find("\nbuy,0.00,line 0 "), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace sb

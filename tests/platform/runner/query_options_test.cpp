/*
 * Checks the step that turns a page's query string into command-line words, and then that step
 * joined to the command-line parser. QueryToArgs returns either words or an error; it judges
 * names, escapes and the few values special to the page, while ranges and number formats are left
 * to ParseLaunchOptions.
 */
#include "platform/runner/query_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runner/launch_options.h"

namespace bf {
namespace {

using Args = std::vector<std::string>;

TEST(QueryOptionsTest, QueryNamesBecomeTheCommandLinesOptions) {
  struct Case {
    const char* query;
    Args args;
  };
  // Order is kept and a name without "=" gives one word, not two. Two values are rewritten: a
  // script name gains the "/scripts/" folder, and trace=console becomes "-". In the escape case
  // %37 is the character 7, so seed=%37 gives "--seed", "7".
  const Case cases[] = {
      {"", {}},
      {"?", {}},
      {"?seed=7&autoplay=win&challenges=2&fixed-clock&script=touch.script&trace=console",
       {"--seed", "7", "--autoplay", "win", "--challenges", "2", "--fixed-clock", "--script",
        "/scripts/touch.script", "--trace", "-"}},
      // Empty pieces are skipped; escapes and '+' decode.
      {"?&&seed=%37&&probe-url=%2Fprobe+here", {"--seed", "7", "--probe-url", "/probe here"}},
      {"stats", {"--stats"}},
  };
  for (const Case& c : cases) {
    QueryArgs parsed = QueryToArgs(c.query);
    EXPECT_EQ(parsed.error, "") << c.query;
    EXPECT_EQ(parsed.args, c.args) << c.query;
  }
}

TEST(QueryOptionsTest, ABadQueryIsOneLine) {
  struct Case {
    const char* query;
    const char* error;
  };
  const Case cases[] = {
      {"?script=../secret",
       "script: expected a file name of the page's scripts/ folder, got ../secret"},
      {"?script=.hidden",
       "script: expected a file name of the page's scripts/ folder, got .hidden"},
      {"?script", "script: expected a file name of the page's scripts/ folder, got "},
      {"?trace=/tmp/t.jsonl",
       "trace: the page writes its trace to the console only (trace=console)"},
      {"?data-dir=/tmp", "data-dir: not an option of the page"},
      {"?remote-config=x.json", "remote-config: not an option of the page"},
      {"?frame-log=f.tsv", "frame-log: not an option of the page"},
      {"?Seed=1", "unknown option Seed"},
      {"?--seed=1", "unknown option --seed"},
      {"?seed=%4", "bad escape in the value of seed"},
      {"?se%0Aed=1", "unknown option se\\ned"},
  };
  for (const Case& c : cases) {
    QueryArgs parsed = QueryToArgs(c.query);
    EXPECT_EQ(parsed.error, c.error) << c.query;
    // A decoded %0A must come out as a backslash and an n, or the name could split the message
    // over two lines.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << c.query;
  }
}

// What the query turns into goes through the command line's own parser, values checked there.
TEST(QueryOptionsTest, TheCommandLineParserJudgesTheValues) {
  auto parse = [](const char* query) {
    QueryArgs q = QueryToArgs(query);
    // The views point into q.args, which is gone once the lambda returns, so the options read
    // below must own their text.
    std::vector<std::string_view> views(q.args.begin(), q.args.end());
    return ParseLaunchOptions(views, [](const char*) { return std::string(); });
  };
  ParsedLaunch good = parse("?seed=7&autoplay=win&challenges=2&fixed-clock&trace=console");
  ASSERT_EQ(good.error, "");
  EXPECT_EQ(good.options.seed, 7u);
  EXPECT_EQ(good.options.challenges, 2);
  EXPECT_TRUE(good.options.fixedClock);
  EXPECT_EQ(good.options.tracePath, "-");
  // The lambda drops q.error, so both errors must come from ParseLaunchOptions: the bad value and
  // the unknown name have to reach it in q.args.
  EXPECT_NE(parse("?seed=seven").error, "");
  EXPECT_NE(parse("?frobnicate=1").error, "");
}

}  // namespace
}  // namespace bf

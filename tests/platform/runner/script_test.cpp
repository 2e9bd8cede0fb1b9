/*
 * Checks the script parser against a command table. ParseScript splits text into timed lines,
 * looks each command up in the table and checks its arguments by the table's definitions, giving
 * either the parsed lines or an error that starts with the file name and line number. The last
 * test extends the table, showing that new commands need no change to the parser.
 */
#include <gtest/gtest.h>

#include "platform/runner/command_table.h"
#include "platform/runner/script.h"
#include "platform/runner/script_commands.h"
#include "tests/platform/runner/printable.h"

namespace bf {
namespace {

// Each test gets a fresh table, so commands registered in one cannot leak into another.
CommandTable Standard() {
  CommandTable table;
  RegisterStandardCommands(table);
  return table;
}

TEST(ScriptTest, ReadsTimesQuotesAndComments) {
  CommandTable table = Standard();
  ScriptParse parsed = ParseScript(
      "# a whole-line comment\n"
      "0.5 tap 0.25 0.75   # after the command\n"
      "+0.5 click \"Hat 0\"\n"
      "\n"
      "   +0.25 click \"a # b\"\n"
      "2 release\r\n"
      "2 drag 0 0 1 1 3\n",
      "play.script", table);
  ASSERT_EQ(parsed.error, "");
  const auto& lines = parsed.script.lines;
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_DOUBLE_EQ(lines[0].time, 0.5);
  EXPECT_EQ(lines[0].lineNumber, 2);
  EXPECT_DOUBLE_EQ(lines[0].args[1].number, 0.75);
  EXPECT_DOUBLE_EQ(lines[1].time, 1.0);
  EXPECT_EQ(lines[1].args[0].text, "Hat 0");
  EXPECT_DOUBLE_EQ(lines[2].time, 1.25);
  EXPECT_EQ(lines[2].lineNumber, 5);
  EXPECT_EQ(lines[2].args[0].text, "a # b");
  EXPECT_EQ(lines[3].command, "release");
  EXPECT_TRUE(lines[3].args.empty());
  EXPECT_DOUBLE_EQ(lines[4].args[4].number, 3.0);
}

struct BadLine {
  const char* text;
  const char* message;
};
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << test::Printable(c.text);
}

class ScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrorTest, NamesFileAndLine) {
  CommandTable table = Standard();
  ScriptParse parsed = ParseScript(GetParam().text, "t.script", table);
  EXPECT_EQ(parsed.error, GetParam().message);
  // One bad line discards the whole script: "2 pause" is valid, yet it is not kept when the line
  // after it fails.
  EXPECT_TRUE(parsed.script.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrorTest,
    ::testing::Values(
        BadLine{"0.5 tapp 0.5 0.5", "t.script:1: unknown command 'tapp'"},
        BadLine{"0.5 tap 0.5 0.5\n\n# c\n0.7 tap 0.5",
                "t.script:4: tap takes 2 arguments (X Y), got 1"},
        BadLine{"1 release now", "t.script:1: release takes no arguments, got 1"},
        BadLine{"1 inspect", "t.script:1: inspect takes 1 argument (NAME), got 0"},
        BadLine{"1 tap 0.5 abc", "t.script:1: tap: Y must be a number from 0 to 1, got 'abc'"},
        BadLine{"1 tap 1.5 0.5", "t.script:1: tap: X must be a number from 0 to 1, got '1.5'"},
        BadLine{"1 tap nan 0.5", "t.script:1: tap: X must be a number from 0 to 1, got 'nan'"},
        BadLine{"1 drag 0 0 1 1 -2",
                "t.script:1: drag: S must be a number from 0 to 86400, got '-2'"},
        BadLine{"1 drag 0 0 1 1 1e308",
                "t.script:1: drag: S must be a number from 0 to 86400, got '1e308'"},
        BadLine{"1e999 pause",
                "t.script:1: bad time '1e999': expected seconds like 12.5, or +0.5 after the "
                "previous line"},
        BadLine{"+1e308 pause\n+1e308 resume",
                "t.script:1: time +1e308 is past 86400 s (a day), the latest a script runs to"},
        BadLine{"86000 pause\n+401 resume",
                "t.script:2: time +401 is past 86400 s (a day), the latest a script runs to"},
        BadLine{"1 focus away", "t.script:1: focus: STATE must be lost or gained, got 'away'"},
        BadLine{"+x tap 0.5 0.5",
                "t.script:1: bad relative time '+x': expected + and seconds from 0 up"},
        BadLine{"1 pause\n+-1 resume",
                "t.script:2: bad relative time '+-1': expected + and seconds from 0 up"},
        BadLine{"soon pause",
                "t.script:1: bad time 'soon': expected seconds like 12.5, or +0.5 after the "
                "previous line"},
        BadLine{"-1 pause",
                "t.script:1: bad time '-1': expected seconds like 12.5, or +0.5 after the "
                "previous line"},
        BadLine{"2 pause\n1 resume", "t.script:2: time 1 is before the previous line's time"},
        BadLine{"1 click \"Hat 0", "t.script:1: unterminated quote"},
        BadLine{"1 click Hat\"0\"", "t.script:1: a quote inside a word (quote the whole name)"},
        BadLine{"1 click \"Hat\"0", "t.script:1: text right after a closing quote"},
        BadLine{"1 click \"\"", "t.script:1: click: NAME must not be empty"},
        BadLine{"1.5   # only a time", "t.script:1: a time with no command after it"}));

// The next drivers and the app add their own commands; a repeated last argument and a check
// of one's own must work through the same table.
TEST(ScriptTest, TableTakesNewCommandsAndReplacements) {
  CommandTable table = Standard();
  // A check returns an empty string to accept the argument; other text ends the error, after the
  // command's and the argument's names.
  ArgDef pair{"K=V", [](ScriptArg& arg) {
                return arg.text.find('=') == std::string::npos ? std::string("must hold '='")
                                                               : std::string();
              }};
  table.Register({"remote", {pair}, nullptr, -1, /*lastRepeats=*/true});
  // Registering a name again replaces the earlier entry: the standard tap takes X and Y, this one
  // X alone, as the last check confirms.
  table.Register({"tap", {NumberArg("X", 0, 1)}, nullptr});

  ScriptParse good = ParseScript("1 remote A=1 \"B=two words\"\n2 tap 0.5", "r", table);
  ASSERT_EQ(good.error, "");
  EXPECT_EQ(good.script.lines[0].args.size(), 2u);
  EXPECT_EQ(good.script.lines[0].args[1].text, "B=two words");

  // A repeating last argument must still appear at least once, and its check runs on the repeats
  // too: below, A=1 passes and B fails.
  EXPECT_EQ(ParseScript("1 remote", "r", table).error,
            "r:1: remote takes at least 1 (K=V ...), got 0");
  EXPECT_EQ(ParseScript("1 remote A=1 B", "r", table).error, "r:1: remote: K=V must hold '='");
  EXPECT_EQ(ParseScript("1 tap 0.5 0.5", "r", table).error, "r:1: tap takes 1 argument (X), got 2");
}

}  // namespace
}  // namespace bf

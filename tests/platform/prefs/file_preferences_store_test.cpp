/*
 * Saves, spoils and reopens a real preferences file in a scratch directory and checks what the
 * store makes of it. A good file is loaded; a malformed one is moved aside and the store starts
 * from defaults; something it cannot read is left in place and saving is refused. When writing
 * fails, the changes stay in memory for a later save. Stores opened with the fixture's callback
 * log into one list per test, so the expected line counts add up across them.
 */
#include "platform/prefs/file_preferences_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <cmath>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "tests/platform/prefs/prefs_test_files.h"

namespace bf {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class FilePreferencesStoreTest : public ::testing::Test {
 protected:
  // The callback captures the fixture and not the store, so a store returned by value can log for
  // as long as the test lives. Each call reads the file anew, which is how the tests imitate a
  // restart.
  FilePreferencesStore Open() {
    return FilePreferencesStore(dir.Path(),
                                [this](std::string_view line) { logLines.emplace_back(line); });
  }
  fs::path PrefsFile() const { return dir.Path() / FilePreferencesStore::kFileName; }

  ScratchDir dir;
  std::vector<std::string> logLines;
};

TEST_F(FilePreferencesStoreTest, ValuesSurviveARestartWithTheirKinds) {
  // More digits than a float holds: floats of this size lie 0.125 apart, so the stored value is
  // 1234567.875. The checks after reopening expect that rounded value and not the double.
  const double money = 1234567.891;
  // The zero byte is appended as a char because a std::string built from a plain literal ends at
  // its first zero byte. The last byte, 0xff, is not valid UTF-8, so text has to survive as raw
  // bytes.
  const std::string awkwardText = std::string("a,b\nc\r\t\"q\" \\ Grüße 🎩 ") + '\0' + "\x7f\xff";
  {
    FilePreferencesStore store = Open();
    store.SetInt("FirstBoot", 0);
    store.SetInt("CurrentChallenge", 3);
    store.SetInt("min", std::numeric_limits<int>::min());
    store.SetInt("max", std::numeric_limits<int>::max());
    store.SetFloat("Money", static_cast<float>(money));
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("whole", 3.0f);
    store.SetFloat("negative zero", -0.0f);
    store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store.SetFloat("huge", std::numeric_limits<float>::max());
    store.SetFloat("infinite", -std::numeric_limits<float>::infinity());
    store.SetString("ShopHats", "3,0,5");
    store.SetString("UnlockedObjs", "0,2,");
    store.SetString("awkward", awkwardText);
    store.SetString("empty", "");
    store.SetString("key with spaces", "v");
    store.SetString("key \"with\", \n odd\0bytes"s, "w");
    store.SetInt("", 7);
    ASSERT_TRUE(store.Save());
    FilePreferencesStore reopened = Open();
    EXPECT_EQ(reopened.Values(), store.Values());
    EXPECT_FALSE(reopened.HasUnsavedChanges());
  }
  FilePreferencesStore store = Open();
  EXPECT_EQ(store.GetFloat("Money"), static_cast<float>(money));
  EXPECT_NE(static_cast<double>(store.GetFloat("Money")), money);
  // A negative zero compares equal to a positive one, so only the sign bit shows that it survived.
  // The default of 1 has a clear sign bit, so a missing key fails here too.
  EXPECT_TRUE(std::signbit(store.GetFloat("negative zero", 1.0f)));
  EXPECT_EQ(store.GetString("awkward"), awkwardText);
  // Asking for an int under a key that holds a float gives the caller's default; 3.0 is not
  // converted to 3.
  EXPECT_EQ(store.GetInt("whole", -1), -1);
  EXPECT_TRUE(logLines.empty());
  EXPECT_FALSE(fs::exists(dir.Path() / "prefs.txt.tmp"));
}

// A file written by hand in the documented format; later versions of the game must read it.
TEST_F(FilePreferencesStoreTest, ReadsAFileInTheDocumentedFormat) {
  // The literal is raw, so the backslash escapes in it are decoded by the store and not by C++.
  // Changing a character of the entries calls for a new checksum line. The float nearest to
  // 1234567.9 is 1234567.875, the value expected below.
  WriteFileText(PrefsFile(), R"(brackenfall preferences 1
float "Money" 1234567.9
int "CurrentChallenge" 3
text "ShopHats" "3,0,5"
text "key with spaces" "line\nbreak \"quoted\" \\ \x01 Grüße"
checksum bc15b941
)");
  FilePreferencesStore store = Open();
  EXPECT_TRUE(logLines.empty());
  EXPECT_EQ(store.Values().size(), 4u);
  EXPECT_EQ(store.GetFloat("Money"), 1234567.875f);
  EXPECT_EQ(store.GetInt("CurrentChallenge"), 3);
  EXPECT_EQ(store.GetString("ShopHats"), "3,0,5");
  EXPECT_EQ(store.GetString("key with spaces"), "line\nbreak \"quoted\" \\ \x01 Grüße");
}

// A missing file is not damage: nothing is logged, and opening alone creates nothing. The first
// save makes both missing directory levels.
TEST_F(FilePreferencesStoreTest, FirstLaunchIsQuietAndTheFirstSaveCreatesTheDirectory) {
  const fs::path dataDir = dir.Path() / "nested" / "brackenfall";
  FilePreferencesStore store(dataDir,
                             [this](std::string_view line) { logLines.emplace_back(line); });
  EXPECT_TRUE(store.Values().empty());
  EXPECT_FALSE(fs::exists(dataDir));

  store.SetInt("FirstBoot", 0);
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(fs::exists(dataDir / FilePreferencesStore::kFileName));
  EXPECT_TRUE(logLines.empty());
}

// Plain function pointers let captureless lambdas and instances of Replace both serve as cases.
// The name also becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
struct Damage {
  const char* name;
  // Spoils the file at `path`, which holds a good file on entry.
  void (*spoil)(const fs::path& path);
};

// GoogleTest finds this through the argument's type and prints the name in its messages rather
// than the bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

class DamagedFileTest : public FilePreferencesStoreTest,
                        public ::testing::WithParamInterface<Damage> {};

// The spoiled bytes are read before the store is reopened, because reopening moves the file away,
// and the kept copy must match them exactly. The single log line has to name that copy, and saving
// must then work again without a second line.
TEST_P(DamagedFileTest, IsKeptAsideAndTheStoreStartsFromDefaults) {
  {
    FilePreferencesStore store = Open();
    store.SetInt("CurrentChallenge", 4);
    store.SetString("ShopHats", "3,0,5");
    ASSERT_TRUE(store.Save());
  }
  GetParam().spoil(PrefsFile());
  const bool spoiledIsFile = fs::is_regular_file(PrefsFile());
  const std::string spoiled = spoiledIsFile ? ReadFileText(PrefsFile()) : "";

  FilePreferencesStore store = Open();
  EXPECT_TRUE(store.Values().empty());
  EXPECT_FALSE(fs::exists(PrefsFile()));
  const std::vector<fs::path> kept = DamagedCopies(dir.Path());
  ASSERT_EQ(kept.size(), 1u);
  if (spoiledIsFile) {
    EXPECT_EQ(ReadFileText(kept[0]), spoiled);
  }
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_TRUE(logLines[0].starts_with("Preferences file ")) << logLines[0];
  EXPECT_NE(logLines[0].find("kept it as " + kept[0].string()), std::string::npos) << logLines[0];
  EXPECT_NE(logLines[0].find("started from defaults"), std::string::npos) << logLines[0];

  // The store goes on working and writes a good file again.
  store.SetInt("CurrentChallenge", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(Open().GetInt("CurrentChallenge"), 1);
  EXPECT_EQ(logLines.size(), 1u);
}

// Replaces the good file by `text`, which carries a valid checksum, to reach the line checks.
template <const char* text>
void Replace(const fs::path& path) {
  WriteFileText(path, text);
}
// Editing one of these texts means working out its checksum line again; otherwise the checksum
// alone could get the file rejected and the check of the line itself would go untested. They are
// named arrays because a string literal cannot be a template argument.
constexpr char kLetterInt[] =
    "brackenfall preferences 1\nint \"CurrentChallenge\" three\nchecksum 2868bf6c\n";
constexpr char kUnknownKind[] =
    "brackenfall preferences 1\nbool \"FirstBoot\" 1\nchecksum f7451dbb\n";
// The key has no closing quote of its own, so it runs on to the quote in front of 3, and what
// follows is not a quoted value.
constexpr char kUnbalancedQuote[] =
    "brackenfall preferences 1\ntext \"ShopHats \"3,0,5\"\nchecksum 1c6ae48b\n";
constexpr char kDuplicateKey[] =
    "brackenfall preferences 1\nint \"CurrentChallenge\" 3\nint \"CurrentChallenge\" 4\n"
    "checksum dc482592\n";
// The number is past the int limit of 2147483647 and must be refused, not clamped or wrapped.
constexpr char kIntOutOfRange[] =
    "brackenfall preferences 1\nint \"CurrentChallenge\" 99999999999\nchecksum 2de11b78\n";
constexpr char kGarbage[] = "\x01\x02 this is not a preferences file\n";
constexpr char kEmpty[] = "";

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFileTest,
    ::testing::Values(Damage{"garbage", Replace<kGarbage>}, Damage{"empty", Replace<kEmpty>},
                      Damage{"cut_in_the_middle",
                             [](const fs::path& p) {
                               const std::string good = ReadFileText(p);
                               WriteFileText(p, good.substr(0, good.size() / 2));
                             }},
                      Damage{"checksum_line_missing",
                             [](const fs::path& p) {
                               const std::string good = ReadFileText(p);
                               // Searching from the end finds the closing line even if a key or
                               // value contained the same word.
                               WriteFileText(p, good.substr(0, good.rfind("checksum")));
                             }},
                      Damage{"last_newline_missing",
                             [](const fs::path& p) {
                               const std::string good = ReadFileText(p);
                               WriteFileText(p, good.substr(0, good.size() - 1));
                             }},
                      Damage{"value_altered",
                             [](const fs::path& p) {
                               std::string text = ReadFileText(p);
                               // The line stays well formed as 4,0,5, so it takes the checksum to
                               // reveal the change. This relies on the test body having saved
                               // ShopHats as 3,0,5, since the result of find is used as an index
                               // unchecked.
                               text[text.find("3,0,5")] = '4';
                               WriteFileText(p, text);
                             }},
                      Damage{"checksum_altered",
                             [](const fs::path& p) {
                               std::string text = ReadFileText(p);
                               // The last byte is the newline, so the one before it is the final
                               // checksum digit. The swap always yields a different character that
                               // is still a valid digit.
                               char& digit = text[text.size() - 2];
                               digit = digit == '0' ? '1' : '0';
                               WriteFileText(p, text);
                             }},
                      Damage{"newer_format_version",
                             [](const fs::path& p) {
                               std::string text = ReadFileText(p);
                               text.replace(0, text.find('\n'), "brackenfall preferences 2");
                               WriteFileText(p, text);
                             }},
                      Damage{"letters_in_an_int", Replace<kLetterInt>},
                      Damage{"unknown_kind", Replace<kUnknownKind>},
                      Damage{"unbalanced_quote", Replace<kUnbalancedQuote>},
                      Damage{"key_twice", Replace<kDuplicateKey>},
                      Damage{"int_out_of_range", Replace<kIntOutOfRange>}),
    [](const ::testing::TestParamInfo<Damage>& test) { return std::string(test.param.name); });

// The checksum was written for the text with plain newlines and is not worked out again, so the
// added carriage returns must not count towards it.
TEST_F(FilePreferencesStoreTest, AFileWithCrLfLineEndsIsRead) {
  {
    FilePreferencesStore store = Open();
    store.SetInt("CurrentChallenge", 4);
    store.SetString("ShopHats", "3,0,5");
    ASSERT_TRUE(store.Save());
  }
  std::string crlf;
  for (char ch : ReadFileText(PrefsFile()))
    crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  WriteFileText(PrefsFile(), crlf);

  FilePreferencesStore store = Open();
  EXPECT_EQ(store.GetInt("CurrentChallenge"), 4);
  EXPECT_EQ(store.GetString("ShopHats"), "3,0,5");
  EXPECT_TRUE(logLines.empty());
  EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
}

struct Unusable {
  const char* name;
  // Puts something the store cannot read where its file goes; returns what a look at it
  // afterwards must find the same.
  std::string (*place)(const fs::path& path);
};

void PrintTo(const Unusable& unusable, std::ostream* out) {
  *out << unusable.name;
}

class UnusableFileTest : public FilePreferencesStoreTest,
                         public ::testing::WithParamInterface<Unusable> {};

// Unread, the file may hold good progress: the game plays from defaults, says so once, and
// neither moves the file nor saves over it.
TEST_P(UnusableFileTest, IsLeftAloneAndNeverSavedOver) {
  const std::string before = GetParam().place(PrefsFile());

  FilePreferencesStore store = Open();
  EXPECT_TRUE(store.Values().empty());
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_TRUE(
      logLines[0].starts_with("Preferences file " + PrefsFile().string() + " cannot be used ("))
      << logLines[0];
  EXPECT_NE(logLines[0].find("without saving over it"), std::string::npos) << logLines[0];

  store.SetInt("CurrentChallenge", 1);
  EXPECT_FALSE(store.Save());
  store.SetInt("CurrentChallenge", 2);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(logLines.size(), 1u);
  EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
  // The file type is asked first because reading a pipe that nobody writes to would block. For the
  // pipe and the directory, the text used instead equals what their cases returned.
  EXPECT_EQ(fs::is_regular_file(PrefsFile()) ? ReadFileText(PrefsFile()) : "not a file", before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableFileTest,
    ::testing::Values(Unusable{"fifo",
                               [](const fs::path& p) {
                                 EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
                                 return std::string("not a file");
                               }},
                      Unusable{"directory",
                               [](const fs::path& p) {
                                 fs::create_directories(p / "x");
                                 return std::string("not a file");
                               }},
                      Unusable{"past_the_size_limit",
                               [](const fs::path& p) {
                                 // One byte over the limit is the smallest size that must be
                                 // refused. The whole content is returned so that the final
                                 // comparison can show it untouched.
                                 const std::string big(FilePreferencesStore::kLargestFileBytes + 1,
                                                       'x');
                                 WriteFileText(p, big);
                                 return big;
                               }}),
    [](const ::testing::TestParamInfo<Unusable>& test) { return std::string(test.param.name); });

// Each store is a temporary that ends with its statement; opening alone moves the file aside. The
// contents are sorted so that the order in which the copies are listed does not matter.
TEST_F(FilePreferencesStoreTest, EarlierDamagedCopiesAreNeverOverwritten) {
  WriteFileText(PrefsFile(), "first damage");
  Open();
  WriteFileText(PrefsFile(), "second damage");
  Open();

  std::vector<std::string> contents;
  for (const fs::path& kept : DamagedCopies(dir.Path()))
    contents.push_back(ReadFileText(kept));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
  EXPECT_EQ(logLines.size(), 2u);
}

struct WriteObstacle {
  const char* name;
  // Puts something in the way of saving into the data directory.
  void (*block)(const fs::path& dataDir);
};

void PrintTo(const WriteObstacle& obstacle, std::ostream* out) {
  *out << obstacle.name;
}

class UnwritableTest : public FilePreferencesStoreTest,
                       public ::testing::WithParamInterface<WriteObstacle> {};

// The engine saves after every frame that changed a value, so a game that plays on over an
// unwritable directory tries every frame: the failure is told once until a save has worked.
TEST_P(UnwritableTest, SaveFailsWithOneLogLineUntilASaveWorksAndKeepsTheChanges) {
  // The store opens before the obstacle exists, so only saving can fail. Three failed frames give
  // one log line, and the last value held, 0,2, is what the next good save writes. That success
  // arms the log again, so the later failure brings the count to two.
  const fs::path dataDir = dir.Path() / "data";
  FilePreferencesStore store(dataDir,
                             [this](std::string_view line) { logLines.emplace_back(line); });
  GetParam().block(dataDir);
  for (int frame = 0; frame < 3; ++frame) {
    store.SetString("UnlockedObjs", "0," + std::to_string(frame));
    EXPECT_FALSE(store.Save());
  }
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_TRUE(logLines[0].starts_with("Could not save preferences")) << logLines[0];
  EXPECT_TRUE(store.HasUnsavedChanges());

  // Once the way is clear the next save writes what is held.
  fs::remove_all(dataDir);
  EXPECT_TRUE(store.Save());
  FilePreferencesStore reopened(dataDir, {});
  EXPECT_EQ(reopened.GetString("UnlockedObjs"), "0,2");

  GetParam().block(dataDir);
  store.SetString("UnlockedObjs", "1");
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(logLines.size(), 2u) << "a new failure after a save that worked is told again";
}

INSTANTIATE_TEST_SUITE_P(Obstacles, UnwritableTest,
                         ::testing::Values(WriteObstacle{"data_directory_is_a_file",
                                                         [](const fs::path& data) {
                                                           // The obstacle is placed a second time after a save
                                                           // that worked, so the directory and its file have to
                                                           // go before a plain file can take the name.
                                                           fs::remove_all(data);
                                                           WriteFileText(data, "x");
                                                         }},
                                           WriteObstacle{"file_name_taken_by_a_directory",
                                                         [](const fs::path& data) {
                                                           fs::remove_all(data);
                                                           // A file cannot be renamed over a directory, and the
                                                           // entry x inside keeps this one from being empty, so
                                                           // a simple remove would not clear it either.
                                                           fs::create_directories(
                                                               data / "prefs.txt" / "x");
                                                         }}),
                         [](const ::testing::TestParamInfo<WriteObstacle>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
}  // namespace bf

/*
 * Checks how the in-memory store answers reads by key and kind, when a save counts, and what a
 * failed save leaves behind. Each test starts with a new, empty store and watches it through the
 * getters, HasUnsavedChanges and SaveCount.
 */
#include "platform/prefs/memory_preferences_store.h"

#include <gtest/gtest.h>

namespace bf {
namespace {

TEST(PreferencesStoreTest, AbsentKeyOrOtherKindReadsTheDefault) {
  MemoryPreferencesStore store;
  EXPECT_EQ(store.GetInt("FirstBoot", 1), 1);
  // Without a default argument an absent int reads as 0 and an absent string as empty.
  EXPECT_EQ(store.GetInt("ShowedPlaygroundTutorial"), 0);
  EXPECT_EQ(store.GetString("ShopHats"), "");

  store.SetInt("Money", 5);
  store.SetString("CurrentChallenge", "3");
  store.SetFloat("UnlockedObjs", 2.0f);
  // "Money" holds the int 5; a float read does not convert it, so the caller's 7.5 comes back.
  EXPECT_EQ(store.GetFloat("Money", 7.5f), 7.5f);
  EXPECT_EQ(store.GetString("Money", "none"), "none");
  EXPECT_EQ(store.GetInt("CurrentChallenge", 1), 1);
  EXPECT_EQ(store.GetString("UnlockedObjs", "x"), "x");
  EXPECT_EQ(store.GetInt("Money"), 5);
}

TEST(PreferencesStoreTest, SavesOnlyWhenSomethingChanged) {
  MemoryPreferencesStore store;
  EXPECT_TRUE(store.Save());
  // With nothing to write, Save still reports success but the count stays at 0.
  EXPECT_EQ(store.SaveCount(), 0);

  store.SetInt("CurrentChallenge", 2);
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.SaveCount(), 1);

  // Writing the value already held is not a change.
  store.SetInt("CurrentChallenge", 2);
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.SaveCount(), 1);

  store.SetInt("CurrentChallenge", 3);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.SaveCount(), 2);

  // The same number under another kind is a different value.
  store.SetFloat("CurrentChallenge", 3.0f);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.SaveCount(), 3);
}

TEST(PreferencesStoreTest, FailedSaveKeepsChangesForTheNextSave) {
  MemoryPreferencesStore store;
  store.SetString("ShopHats", "3,0,5");
  store.FailSaves(true);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(store.SaveCount(), 0);
  EXPECT_EQ(store.GetString("ShopHats"), "3,0,5");

  store.FailSaves(false);
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(store.SaveCount(), 1);
}

}  // namespace
}  // namespace bf

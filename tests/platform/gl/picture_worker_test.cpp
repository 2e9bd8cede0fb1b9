#include "platform/gl/picture_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace bf {
namespace {

// A one-pixel picture whose red is the name's length: enough to tell whose levels came back.
std::vector<Picture> Levels(const std::string& name) {
  Picture p(1, 1);
  p.Pixels()[0] = static_cast<uint8_t>(name.size());
  return {p};
}

uint8_t RedOf(const std::vector<Picture>& levels) {
  return levels.empty() ? 0 : levels[0].Pixels()[0];
}

// Counts what it makes, by name, and on which thread.
struct Counting {
  std::mutex lock;
  std::map<std::string, int> made;
  std::map<std::string, std::thread::id> on;
  PictureWorker::Making Make() {
    return [this](const std::string& name) {
      std::lock_guard<std::mutex> hold(lock);
      ++made[name];
      on[name] = std::this_thread::get_id();
      return Levels(name);
    };
  }
};

TEST(PictureWorkerTest, MakesEachNameAskedForOnceAndHandsItsLevelsOver) {
  Counting counting;
  PictureWorker worker(counting.Make());
  worker.Ask("coin");
  worker.Ask("coin");
  worker.Ask("chest_open");
  EXPECT_EQ(RedOf(worker.Take("chest_open")), 10);
  EXPECT_EQ(RedOf(worker.Take("coin")), 4);
  std::lock_guard<std::mutex> hold(counting.lock);
  EXPECT_EQ(counting.made["coin"], 1);
  EXPECT_EQ(counting.made["chest_open"], 1);
}

TEST(PictureWorkerTest, ANameNeverAskedForIsMadeAtOnceByTheCaller) {
  Counting counting;
  PictureWorker worker(counting.Make());
  EXPECT_EQ(RedOf(worker.Take("hat_cap")), 7);
  std::lock_guard<std::mutex> hold(counting.lock);
  EXPECT_EQ(counting.on["hat_cap"], std::this_thread::get_id());
}

TEST(PictureWorkerTest, APictureTakenWhileInTheMakingIsWaitedForNotMadeAgain) {
  std::promise<void> release, begun;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> made = 0;
  PictureWorker worker([&](const std::string& name) {
    if (name == "slow" && made == 0) {
      begun.set_value();
      released.wait();
    }
    ++made;
    return Levels(name);
  });
  worker.Ask("slow");
  begun.get_future().wait();
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release.set_value();
  });
  EXPECT_EQ(RedOf(worker.Take("slow")), 4);
  releaser.join();
  EXPECT_EQ(made, 1);
  // Handed out once: asked for again later, it is made again.
  EXPECT_EQ(RedOf(worker.Take("slow")), 4);
  EXPECT_EQ(made, 2);
}

// The renderer may go while its worker is in the middle of a picture, with more queued: the
// worker must finish that one and stop, not be left running on a store that is gone.
TEST(PictureWorkerTest, GoesWhileAPictureIsInTheMaking) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> begun;
  std::atomic<int> made = 0;
  std::thread releaser;
  {
    PictureWorker worker([&](const std::string& name) {
      if (name == "first") {
        begun.set_value();
        released.wait();
      }
      ++made;
      return Levels(name);
    });
    worker.Ask("first");
    worker.Ask("second");
    begun.get_future().wait();
    releaser = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      release.set_value();
    });
  }
  releaser.join();
  EXPECT_GE(made, 1);
}

}  // namespace
}  // namespace bf

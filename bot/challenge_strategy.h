#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace bf {

class BotContext;

// How the QA bot plays one kind of scene; each challenge folder has its own, named by its entry
// in the build order. The bot makes a fresh strategy for every scene it enters (and for every
// reload), and calls Play once a frame whenever no
// screen of its own (start menu, outcome screens, chest, ad) needs it and the bot has taken
// its breath after the last action. Play reads the game through the context and acts only
// through its taps, at most one a call.
class ChallengeStrategy {
 public:
  virtual ~ChallengeStrategy() = default;
  virtual void Play(BotContext& context) = 0;
};

using StrategyFactory = std::function<std::unique_ptr<ChallengeStrategy>()>;
// How the bot plays each scene, by the scene's name; a scene without an entry is left to its timer.
using StrategiesByScene = std::map<std::string, StrategyFactory, std::less<>>;

}  // namespace bf

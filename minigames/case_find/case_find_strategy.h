#pragma once

#include <vector>

#include "bot/challenge_strategy.h"
#include "platform/core/ref.h"

namespace bf {

class CaseFind;

// Case find, played by someone who knows where every cookie is: after the preview it opens
// the cases two at a time, a pick after the other has landed, matching pairs to win or
// mismatching pairs until the timer runs out to lose.
class CaseFindStrategy : public ChallengeStrategy {
 public:
  void Play(BotContext& context) override;

 private:
  // Opens `pick` (again, when the last tap missed it) and remembers it as the pick's case.
  void Open(BotContext& context, CaseFind& pick, Ref<CaseFind>& slot);

  Ref<CaseFind> first_;
  Ref<CaseFind> second_;
  std::vector<Ref<CaseFind>> matched_;
};

}  // namespace bf

#include "minigames/case_find/case_find_strategy.h"

#include <algorithm>

#include "bot/bot_context.h"
#include "minigames/case_find/case_find_manager.h"
#include "minigames/shared/case_find.h"
#include "platform/core/engine.h"

namespace bf {

namespace {

std::vector<CaseFind*> Cases(const CaseFindManager& manager) {
  std::vector<CaseFind*> cases;
  for (const Ref<SceneObject>& box : manager.cookieCases)
    if (SceneObject* object = box.Get())
      if (auto* c = object->Get<CaseFind>()) cases.push_back(c);
  return cases;
}

bool Pressable(const CaseFind& c) {
  return c.CanClick && !c.isOpen && c.CaseTextureID >= 0;
}

// The case that pairs with `with` the way the goal wants: the same cookie to win, another to
// lose. Null when there is none left.
CaseFind* Partner(const std::vector<CaseFind*>& cases, const CaseFind& with, BotGoal goal) {
  for (CaseFind* c : cases) {
    if (c == &with || !Pressable(*c)) continue;
    bool same = c->CaseTextureID == with.CaseTextureID;
    if (same == (goal == BotGoal::Win)) return c;
  }
  return nullptr;
}

}  // namespace

void CaseFindStrategy::Open(BotContext& context, CaseFind& pick, Ref<CaseFind>& slot) {
  slot = Ref<CaseFind>(pick);
  context.TapObject(pick.Object());
}

void CaseFindStrategy::Play(BotContext& context) {
  Engine& engine = context.GetEngine();
  auto* manager = engine.FindByType<CaseFindManager>();
  if (!context.IsChallengeRunning() || !manager) return;
  std::vector<CaseFind*> cases = Cases(*manager);
  // The preview: nothing can be opened until the deal closes the cases again.
  if (std::none_of(cases.begin(), cases.end(), [](CaseFind* c) { return c->CanClick; })) return;

  if (CaseFind* second = second_.Get()) {
    // A tap can miss, on a case flying off in front of it, say: the same case again.
    if (!second->isOpen) {
      Open(context, *second, second_);
      return;
    }
    if (CaseFind* first = first_.Get(); first && first->CaseTextureID == second->CaseTextureID) {
      matched_.push_back(first_);
      matched_.push_back(second_);
    }
    first_.Reset();
    second_.Reset();
  }
  if (CaseFind* first = first_.Get()) {
    if (!first->isOpen) {
      Open(context, *first, first_);
    } else if (CaseFind* partner = Partner(cases, *first, context.Goal())) {
      Open(context, *partner, second_);
    }
    return;
  }
  // A mismatched pair closes a second after it was picked; the next pick waits for that.
  auto isMatched = [this](CaseFind* c) {
    return std::find(matched_.begin(), matched_.end(), c) != matched_.end();
  };
  for (CaseFind* c : cases)
    if (c->isOpen && !isMatched(c)) return;
  for (CaseFind* c : cases) {
    if (Pressable(*c) && Partner(cases, *c, context.Goal())) {
      Open(context, *c, first_);
      return;
    }
  }
}

}  // namespace bf

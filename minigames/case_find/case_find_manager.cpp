/*
 * Deals pictures to random cases in pairs, then judges the cases handed to ChooseCase two at a
 * time. GenerateRandomCases draws from the two random pickers, which remember what they have given
 * out, and makes the cases clickable when the preview ends. ChooseCase keeps the first pick in
 * currentSelectedCases until a second arrives; results are applied a second later, and totalCases
 * counts down to the win.
 */
#include "minigames/case_find/case_find_manager.h"

#include <algorithm>
#include <string>

#include "minigames/shared/case_find.h"
#include "platform/core/require.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_service.h"

namespace bf {

namespace {
constexpr float kPreviewSeconds = 3.0f;
constexpr float kPickSeconds = 1.0f;
constexpr float kFlightSeconds = 1.0f;
const Vec3 kFlightTarget{2, 2, 2};
}  // namespace

// Counts by pointer, so a texture listed twice counts once, the same test GetRandomTexture uses to
// reject repeats.
int CaseFindManager::DistinctTextureCount() const {
  std::vector<const Texture*> seen;
  for (const Texture* t : cookieTextures)
    if (std::find(seen.begin(), seen.end(), t) == seen.end()) seen.push_back(t);
  return static_cast<int>(seen.size());
}

void CaseFindManager::GenerateRandomCases() {
  int pairs = static_cast<int>(cookieCases.size()) / 2;
  int distinct = DistinctTextureCount();
  if (distinct < pairs) {
    // Every pair needs a picture of its own; with fewer the deal could never finish.
    Log("Only " + std::to_string(distinct) + " distinct cookie pictures for " +
        std::to_string(pairs) + " pairs; dealing " + std::to_string(distinct) + " pairs");
    pairs = distinct;
    // With 8 cases and 3 distinct pictures, pairs drops from 4 to 3, and totalCases must follow or
    // the count would never reach zero.
    totalCases = std::min(totalCases, pairs);
  }
  for (int k = 0; k < pairs; ++k) {
    int t = GetRandomTexture();
    Log(std::to_string(t));
    for (int twice = 0; twice < 2; ++twice) {
      int c = GetRandomNumber();
      SceneObject* box = cookieCases[static_cast<size_t>(c)].Get();
      if (!box) continue;
      auto* caseFind = Require(*this, box->Get<CaseFind>(), "the CaseFind of a cookie case");
      if (!caseFind) continue;
      caseFind->CaseTextureID = t;
      if (SceneObject* cookie = GetCookieInsideCase(*box))
        if (auto* renderer = cookie->Get<Renderer>())
          renderer->material.mainTexture = cookieTextures[static_cast<size_t>(t)];
      caseFind->Open(true, false);
      Ref<CaseFind> dealt(caseFind);
      GetTweens().DelayedCall(*box, kPreviewSeconds, [dealt] {
        if (!dealt) return;
        dealt->Open(false, false);
        dealt->CanClick = true;
      });
    }
  }
}

// Redraws until it hits an unused picture, so it ends only while one is left. The cap on pairs
// ensures that for a single deal; chosedTextures is not emptied afterwards.
int CaseFindManager::GetRandomTexture() {
  for (;;) {
    int i = GetRandom().Range(0, static_cast<int>(cookieTextures.size()));
    const Texture* t = cookieTextures[static_cast<size_t>(i)];
    if (std::find(chosedTextures.begin(), chosedTextures.end(), t) != chosedTextures.end())
      continue;
    chosedTextures.push_back(t);
    return i;
  }
}

// Ends for the same reason: a deal draws two cases per pair, never more than there are.
int CaseFindManager::GetRandomNumber() {
  for (;;) {
    int i = GetRandom().Range(0, static_cast<int>(cookieCases.size()));
    if (std::find(chosedCases.begin(), chosedCases.end(), i) != chosedCases.end()) continue;
    chosedCases.push_back(i);
    return i;
  }
}

void CaseFindManager::ChooseCase(SceneObject& go) {
  // Drops picks whose object is gone, so front() below can be dereferenced.
  std::erase_if(currentSelectedCases, [](const Ref<SceneObject>& r) { return !r; });
  if (currentSelectedCases.empty()) {
    currentSelectedCases.emplace_back(go);
    if (auto* c = go.Get<CaseFind>()) c->Open(true, false);
    Haptic("selection");
    return;
  }
  SceneObject* first = currentSelectedCases.front().Get();
  // Pressing the first case again must not match it with itself.
  if (first == &go) return;
  auto* firstCase = Require(*this, first->Get<CaseFind>(), "the CaseFind of a cookie case");
  auto* secondCase = Require(*this, go.Get<CaseFind>(), "the CaseFind of a cookie case");
  if (!firstCase || !secondCase) return;
  Ref<SceneObject> a(first), b(go);
  if (firstCase->CaseTextureID == secondCase->CaseTextureID) {
    Ref<CaseFindManager> self(this);
    // The callback holds Refs, since the manager or either case may be gone by the time it runs.
    GetTweens().DelayedCall(Object(), kPickSeconds, [self, a, b] {
      if (!self) return;
      for (const Ref<SceneObject>& c : {a, b})
        if (c) self->GetTweens().Move(*c, kFlightTarget, kFlightSeconds);
      --self->totalCases;
      // A pair completed after the timer ran out does not turn the loss into a win.
      if (self->totalCases == 0 && self->IsChallengeRunning()) self->EndChallenge(false);
    });
    Haptic("selection");
  } else {
    GetTweens().DelayedCall(Object(), kPickSeconds, [a, b] {
      for (const Ref<SceneObject>& c : {a, b})
        if (c)
          if (auto* pick = c->Get<CaseFind>()) pick->Open(false, false);
    });
    Haptic("warning");
  }
  // Cleared at once, not after the delay, so the next pick starts a new pair while this one is
  // still being settled.
  currentSelectedCases.clear();
}

}  // namespace bf

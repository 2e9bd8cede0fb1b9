#pragma once

#include <vector>

#include "flow/local_gamebase.h"
#include "minigames/shared/case_find.h"
#include "platform/render/texture.h"

namespace bf {

// The memory game of cookie cases: deals the cookies in pairs, shows them for three seconds,
// then judges the pairs the player opens. Four pairs found win; the timer's expiry loses.
class CaseFindManager : public CaseChooser {
  BF_COMPONENT(CaseFindManager, CaseChooser)

  std::vector<Ref<SceneObject>> cookieCases;
  std::vector<const Texture*> cookieTextures;
  std::vector<int> chosedCases;
  std::vector<const Texture*> chosedTextures;
  std::vector<Ref<SceneObject>> currentSelectedCases;
  int totalCases = 4;

  void StartGame() override { GenerateRandomCases(); }

  void GenerateRandomCases();
  int GetRandomTexture();
  int GetRandomNumber();
  SceneObject* GetCookieInsideCase(SceneObject& _case) const { return _case.Child(1); }
  void ChooseCase(SceneObject& go) override;

 private:
  int DistinctTextureCount() const;
};

}  // namespace bf

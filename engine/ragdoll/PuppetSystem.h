#pragma once
// Maps active puppets' bones onto their limbs after animation (before rendering) and puts the
// animated pose back at the end of the frame, so fixed steps always read the animation.

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class PuppetMaster;

class PuppetSystem : public EngineSystem {
 public:
  PuppetSystem();
  ~PuppetSystem() override;
  static PuppetSystem* Instance();

  const char* SystemName() const override { return "PuppetSystem"; }
  void OnLateUpdateDone() override;
  void OnFrameEnd() override;

  void Add(PuppetMaster& puppet);
  void Remove(PuppetMaster& puppet);

 private:
  std::vector<PuppetMaster*> _puppets;  // activation order
};

}  // namespace engine

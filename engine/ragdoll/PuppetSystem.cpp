#include "engine/ragdoll/PuppetSystem.h"

#include <algorithm>

#include "engine/ragdoll/PuppetMaster.h"

namespace engine {

// Right after the physics world in every stage.
PLIMSETT_REGISTER_SYSTEM(PuppetSystem, 510)

namespace {
PuppetSystem* g_instance = nullptr;
}

PuppetSystem::PuppetSystem() { g_instance = this; }

PuppetSystem::~PuppetSystem() {
  if (g_instance == this) g_instance = nullptr;
}

PuppetSystem* PuppetSystem::Instance() { return g_instance; }

void PuppetSystem::Add(PuppetMaster& p) {
  if (std::find(_puppets.begin(), _puppets.end(), &p) == _puppets.end()) _puppets.push_back(&p);
}

void PuppetSystem::Remove(PuppetMaster& p) { std::erase(_puppets, &p); }

void PuppetSystem::OnLateUpdateDone() {
  // Index walk: mapping never adds or removes puppets, but stay safe if it ever does.
  for (size_t i = 0; i < _puppets.size(); ++i) _puppets[i]->MapTargets();
}

void PuppetSystem::OnFrameEnd() {
  for (size_t i = 0; i < _puppets.size(); ++i) _puppets[i]->RestoreTargets();
}

}  // namespace engine

/*
 * Ties a renderer's place in the registry to its enabled state, with the destructor as a backstop.
 */
#include "engine/render/RendererComponent.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

RendererComponent::~RendererComponent() { RenderRegistry::Remove(this); }

void RendererComponent::OnEnable() { RenderRegistry::Add(this); }

void RendererComponent::OnDisable() { RenderRegistry::Remove(this); }

}  // namespace engine

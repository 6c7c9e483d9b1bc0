#pragma once
// Run-time quality switches (the debug options and low-end phones turn these down).

namespace engine {

class QualitySettings {
 public:
  // All shadows on or off; a light's own setting still applies when on.
  static bool shadows();
  static void SetShadows(bool enabled);
  static float shadowDistance();  // metres from the camera that shadows reach
  static void SetShadowDistance(float metres);
  static int shadowResolution();  // texels a side of the shadow map
  static void SetShadowResolution(int texels);
  static int antiAliasing();  // samples per pixel: 1 (off), 2, 4
  static void SetAntiAliasing(int samples);
  static void Reset();
};

}  // namespace engine

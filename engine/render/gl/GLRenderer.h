#pragma once
// The OpenGL back-end: desktop GL 3.3 core or GLES 3.0, one shader source for both. It draws
// into its own multisampled framebuffer, resolves it (which keeps the last frame readable
// for screenshots) and copies it to the window.
//
// Needs a current GL context for its whole life.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GpuResources.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GLApi.h"

namespace engine {

class Mesh;
class Material;
class Texture;

class GLRenderer final : public Renderer, public GpuResourceListener {
 public:
  // Null with `error` set when the context is missing or too old.
  static std::unique_ptr<GLRenderer> Create(gl::GetProcAddress getProc, std::string& error);
  ~GLRenderer() override;

  const char* name() const override { return _gles ? "GLES 3" : "GL 3.3"; }
  bool drawsPixels() const override { return true; }
  bool isGles() const { return _gles; }
  // Version and device, as the driver names them.
  const std::string& description() const { return _description; }
  int samples() const { return _samples; }

  void BeginFrame(const FrameState& frame) override;
  void DrawView(const ViewState& view, const std::vector<const DrawItem*>& items) override;
  void DrawOverlays(const std::vector<OverlayQueue::Item>& overlays) override;
  void BeginDebugOverlay() override;
  void DrawDebugOverlay(ImDrawData* data) override;
  bool supportsDebugOverlay() const override;
  void EndFrame() override;
  bool ReadFrame(Image& out) override;
  // Waits until the GPU has finished every command (benchmarks).
  void Finish();

  void OnMeshDestroyed(const Mesh* mesh) override;
  void OnTextureDestroyed(const Texture* texture) override;

  struct Program;

 private:
  GLRenderer() = default;
  bool Init(std::string& error);
  Program* ProgramFor(const struct ShaderDesc& shader);
  void EnsureTargets(int width, int height);
  void DestroyTargets();
  void RenderShadowMap(const FrameState& frame);
  void DrawSky(const ViewState& view);
  void ApplyShaderState(const struct ShaderDesc& shader);
  void SetViewUniforms(Program& p, const ViewState& view);
  void BindMaterial(Program& p, const Material& material);
  struct GpuMesh;
  GpuMesh& Upload(const Mesh& mesh);
  GLuint TextureFor(const Texture* texture);

  bool _gles = false;
  std::string _description;
  std::string _versionLine;

  // Targets: multisampled scene buffer -> resolved buffer (readable) -> window.
  int _width = 0, _height = 0;
  int _samples = 1;
  int _maxSamples = 1;
  GLuint _sceneFbo = 0, _sceneColor = 0, _sceneDepth = 0;
  GLuint _resolveFbo = 0, _resolveColor = 0;
  bool _frameReady = false;

  GLuint _shadowFbo = 0, _shadowMap = 0;
  int _shadowSize = 0;

  std::vector<std::unique_ptr<Program>> _programs;  // by ShaderDesc::index
  std::unique_ptr<Program> _shadowProgram, _skyProgram, _uiProgram;
  GLuint _emptyVao = 0;
  GLuint _whiteTexture = 0;

  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    size_t vertexCapacity = 0, indexCapacity = 0;  // elements
  };
  std::unordered_map<const Mesh*, GpuMesh> _meshes;
  struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
  };
  std::unordered_map<const Texture*, GpuTexture> _textures;

  GLuint _uiVao = 0, _uiVbo = 0, _uiIbo = 0;
  size_t _uiVertexCapacity = 0, _uiIndexCapacity = 0;

  // Per frame.
  FrameState _frame;
  Mat4 _shadowMatrix{1.0f};
  uint64_t _viewSerial = 0;
  const Program* _boundProgram = nullptr;
  const Material* _boundMaterial = nullptr;
  const Mesh* _boundMesh = nullptr;
  int _receiveShadows = -1;
  bool _imguiReady = false;
};

}  // namespace engine

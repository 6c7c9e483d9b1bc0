/*
 * Draws frames with OpenGL into an offscreen framebuffer, then copies the result to the window.
 * BeginFrame sizes the targets and fills the shadow map, DrawView draws one camera's items,
 * overlays go on top, and EndFrame resolves and presents; ReadFrame works only after that. Meshes,
 * textures and shader programs become GL objects on first use and are refreshed when their version
 * or revision number changes. The _bound members mirror GL state to skip redundant calls, so code
 * that changes the program or vertex array behind them must reset them. The GL context has to be
 * current throughout.
 */
#include "engine/render/gl/GLRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/debug/DebugOverlay.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GLShaders.h"

namespace engine {

using namespace engine::gl;

// 36 bytes are 12 for the position, 12 for the normal, 8 for the uv and 4 for the packed colour.
// Upload describes exactly these four attributes, so a new field needs a change there too.
static_assert(sizeof(MeshVertex) == 36, "vertex layout is shared with the shaders");
// 32 bytes are two floats of position, two of uv and four of colour, as Init describes them for
// _uiVao.
static_assert(sizeof(UiVertex) == 32, "UI vertex layout is shared with the UI shader");

namespace {

// Material samplers are numbered upwards from 0 in Link, so a shader must have fewer than 16 of
// them or it would run into this unit.
constexpr GLint SHADOW_UNIT = 15;  // the shadow map keeps its own texture unit

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Returns 0 on failure with the driver's log in error; GL never hands out 0 for a shader it
// created, so callers can test the result directly. The caller owns the returned shader.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    // The buffer starts zeroed and GL is told it is one byte shorter, so the text stays terminated
    // even when the log is cut off.
    glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// One linked GL program with the uniform locations looked up once. A location of -1 means the
// shader does not use that uniform. The same type serves the built-in shadow, sky and UI programs,
// which leave shader null and so have no property defaults.
struct GLRenderer::Program {
  GLuint id = 0;
  // The ShaderLibrary revision this was built from; ProgramFor rebuilds when the two differ.
  uint64_t revision = 0;
  // Remembers a failed build, so a broken shader is compiled and logged once per revision and not
  // again for each draw.
  bool failed = false;
  const ShaderDesc* shader = nullptr;
  // The DrawView call whose camera and lighting values this program last received, compared with
  // _viewSerial.
  uint64_t viewSerial = 0;
  GLint u_model = -1, u_normalMatrix = -1, u_view = -1, u_proj = -1, u_viewProj = -1, u_cameraPos = -1;
  GLint u_lightDir = -1, u_lightColor = -1, u_ambientSky = -1, u_ambientGround = -1;
  GLint u_shadowMatrix = -1, u_shadowParams = -1, u_shadowTexel = -1, u_receiveShadows = -1;
  GLint u_fogColor = -1, u_fogParams = -1;
  GLint u_invViewProj = -1, u_skyTop = -1, u_skyHorizon = -1, u_skyBottom = -1;
  GLint u_screen = -1, u_alphaTexture = -1;
  struct MaterialUniform {
    PropertyId id;
    GLint location;
    GLenum type;
    GLint unit;  // samplers
    // Points into the ShaderDesc's defaults, so it is valid only while that entry and its vector
    // stay unchanged.
    const ShaderPropertyDefault* fallback;
  };
  std::vector<MaterialUniform> material;

  // Compiles and links both stages, then collects uniform locations and assigns texture units. On
  // success it leaves this program current in GL, so a caller that tracks the bound program must
  // drop its record. On failure id is 0 and no GL object is left behind.
  bool Link(const std::string& versionLine, const std::string& vs, const std::string& fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, versionLine + vs, error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, versionLine + fs, error);
    if (!f) {
      glDeleteShader(v);
      return false;
    }
    id = glCreateProgram();
    glAttachShader(id, v);
    glAttachShader(id, f);
    glLinkProgram(id);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(id, sizeof(log) - 1, nullptr, log);
      error = std::string("link: ") + log;
      glDeleteProgram(id);
      id = 0;
      return false;
    }
    auto loc = [&](const char* n) { return glGetUniformLocation(id, n); };
    u_model = loc("u_model");
    u_normalMatrix = loc("u_normalMatrix");
    u_view = loc("u_view");
    u_proj = loc("u_proj");
    u_viewProj = loc("u_viewProj");
    u_cameraPos = loc("u_cameraPos");
    u_lightDir = loc("u_lightDir");
    u_lightColor = loc("u_lightColor");
    u_ambientSky = loc("u_ambientSky");
    u_ambientGround = loc("u_ambientGround");
    u_shadowMatrix = loc("u_shadowMatrix");
    u_shadowParams = loc("u_shadowParams");
    u_shadowTexel = loc("u_shadowTexel");
    u_receiveShadows = loc("u_receiveShadows");
    u_fogColor = loc("u_fogColor");
    u_fogParams = loc("u_fogParams");
    u_invViewProj = loc("u_invViewProj");
    u_skyTop = loc("u_skyTop");
    u_skyHorizon = loc("u_skyHorizon");
    u_skyBottom = loc("u_skyBottom");
    u_screen = loc("u_screen");
    u_alphaTexture = loc("u_alphaTexture");

    // glUniform calls act on the current program, so it must be in use before the samplers get
    // their units. These assignments are stored in the program and need no repeating per draw.
    glUseProgram(id);
    if (GLint s = loc("u_shadowMap"); s >= 0) glUniform1i(s, SHADOW_UNIT);
    if (GLint t = loc("u_texture"); t >= 0) glUniform1i(t, 0);
    // Every uniform whose name starts with '_' is a material property.
    GLint count = 0;
    // This counts the uniforms the linker kept; one that is declared but unused is not listed and
    // costs nothing per draw.
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    GLint nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
      char name[128] = {};
      GLsizei len = 0;
      GLint size = 0;
      GLenum type = 0;
      glGetActiveUniform(id, static_cast<GLuint>(i), sizeof(name) - 1, &len, &size, &type, name);
      if (name[0] != '_') continue;
      MaterialUniform mu{PropertyToID(std::string_view(name, static_cast<size_t>(len))), loc(name), type, -1, nullptr};
      if (type == GL_SAMPLER_2D) {
        // Units follow the order in which GL lists the samplers: with two of them the first gets 0
        // and the second 1. BindMaterial then puts each texture on its recorded unit.
        mu.unit = nextUnit++;
        glUniform1i(mu.location, mu.unit);
      }
      // The loop does not stop at a match, so if two defaults share a name the later one wins.
      if (shader)
        for (const auto& d : shader->defaults)
          if (PropertyToID(d.name) == mu.id) mu.fallback = &d;
      material.push_back(mu);
    }
    return true;
  }
};

// Returns null with error set when the loader, an entry point or the setup fails. If Init fails,
// the destructor releases whatever it had created by then.
std::unique_ptr<GLRenderer> GLRenderer::Create(GetProcAddress getProc, std::string& error) {
  if (!getProc) {
    error = "no GL loader";
    return nullptr;
  }
  if (!gl::Load(getProc, error)) return nullptr;
  std::unique_ptr<GLRenderer> r(new GLRenderer());
  if (!r->Init(error)) return nullptr;
  return r;
}

// Checks the context, links the built-in programs and creates the GL objects that live as long as
// the renderer. Listening for destroyed meshes and textures starts only once all of this has
// worked.
bool GLRenderer::Init(std::string& error) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!version) {
    error = "no current GL context";
    return false;
  }
  _description = std::string(version) + ", " + (device ? device : "unknown device");
  // GLES contexts are required to start their version string with these nine characters, while
  // desktop ones start with the number.
  _gles = std::strncmp(version, "OpenGL ES", 9) == 0;
  // Contexts older than 3.0 do not know these queries and leave the zeros in place, so the check
  // below rejects them.
  int major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Desktop 3.2 is refused and 3.3 or 4.1 accepted; on GLES any 3.x will do.
  if (major < 3 || (!_gles && major == 3 && minor < 3)) {
    error = "the GL context is " + std::string(version) + "; the renderer needs GL 3.3 or GLES 3.0";
    return false;
  }
  // GLSL wants the version line before anything else, so this goes in front of each source. GLES
  // fragment shaders have no default float precision, hence the extra lines there.
  _versionLine = _gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  glGetIntegerv(GL_MAX_SAMPLES, &_maxSamples);
  // At least 1, since EnsureTargets clamps to the range from 1 to this value and clamp needs its
  // bounds in order.
  _maxSamples = std::max(1, _maxSamples);

  _shadowProgram = std::make_unique<Program>();
  _skyProgram = std::make_unique<Program>();
  _uiProgram = std::make_unique<Program>();
  if (!_shadowProgram->Link(_versionLine, gl_shaders::SHADOW_VERTEX, gl_shaders::SHADOW_FRAGMENT, error) ||
      !_skyProgram->Link(_versionLine, gl_shaders::SKY_VERTEX, gl_shaders::SKY_FRAGMENT, error) ||
      !_uiProgram->Link(_versionLine, gl_shaders::UI_VERTEX, gl_shaders::UI_FRAGMENT, error)) {
    error = "built-in shader: " + error;
    return false;
  }
  // Building the default shader now turns a driver that cannot compile it into a clean start-up
  // error instead of a scene without objects.
  if (!ProgramFor(ShaderLibrary::Default())) {
    error = "the default shader does not compile";
    return false;
  }

  // Core profile refuses to draw without a vertex array bound, even when no attributes are read.
  // DrawSky uses this one.
  glGenVertexArrays(1, &_emptyVao);
  const uint8_t white[4] = {255, 255, 255, 255};
  // Stands in for a missing or unusable texture. White leaves a colour unchanged when multiplied,
  // so shaders need no separate path for untextured materials.
  glGenTextures(1, &_whiteTexture);
  glBindTexture(GL_TEXTURE_2D, _whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // The shadow map exists from the start: shadow samplers always need a depth texture.
  glGenFramebuffers(1, &_shadowFbo);
  glGenTextures(1, &_shadowMap);
  glBindTexture(GL_TEXTURE_2D, _shadowMap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, sampling returns the outcome of the depth test and not the depth itself.
  // Linear filtering then blends the outcomes of neighbouring texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  // Zero makes the first RenderShadowMap call allocate the storage and attach it to the
  // framebuffer.
  _shadowSize = 0;

  glGenVertexArrays(1, &_uiVao);
  glGenBuffers(1, &_uiVbo);
  glGenBuffers(1, &_uiIbo);
  // The vertex array records the index buffer binding and, for each attribute, the vertex buffer
  // bound when its pointer is set. Both buffers must therefore be bound before the attribute
  // calls, and the array unbound before anything else touches the index binding.
  glBindVertexArray(_uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _uiIbo);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);

  GpuResources::AddListener(this);
  // Empties the error queue, so errors raised during setup are not blamed on later calls.
  while (glGetError() != GL_NO_ERROR) {
  }
  return true;
}

// Also runs after a partly failed Init, so ids can be 0 and programs null. The context must still
// be current, as this deletes GL objects.
GLRenderer::~GLRenderer() {
  GpuResources::RemoveListener(this);
  if (_imguiReady) {
    // The ImGui back-end keeps its data in the current ImGui context, so there has to be one
    // before it shuts down.
    DebugOverlay::EnsureContext();
    ImGui_ImplOpenGL3_Shutdown();
  }
  for (auto& [mesh, g] : _meshes) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }
  for (auto& [tex, g] : _textures) {
    glDeleteTextures(1, &g.id);
    // The textures outlive the renderer, so the handle stored on them is cleared along with the GL
    // object it named. Textures that died earlier were already removed by OnTextureDestroyed,
    // which keeps these keys valid.
    tex->gpuHandle = 0;
    tex->gpuVersion = 0;
  }
  for (auto& p : _programs)
    if (p && p->id) glDeleteProgram(p->id);
  for (auto* p : {_shadowProgram.get(), _skyProgram.get(), _uiProgram.get()})
    if (p && p->id) glDeleteProgram(p->id);
  DestroyTargets();
  if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
  if (_shadowMap) glDeleteTextures(1, &_shadowMap);
  if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
  if (_whiteTexture) glDeleteTextures(1, &_whiteTexture);
  if (_uiVao) glDeleteVertexArrays(1, &_uiVao);
  if (_uiVbo) glDeleteBuffers(1, &_uiVbo);
  if (_uiIbo) glDeleteBuffers(1, &_uiIbo);
}

// Returns the program for a shader, building it on first use or after the library's revision
// changed; null if it does not compile. The table is indexed by shader.index and holds owning
// pointers, so growing it does not move existing programs.
GLRenderer::Program* GLRenderer::ProgramFor(const ShaderDesc& shader) {
  if (_programs.size() <= shader.index) _programs.resize(shader.index + 1);
  auto& slot = _programs[shader.index];
  const uint64_t revision = ShaderLibrary::revision();
  if (slot && slot->revision == revision) return slot->failed ? nullptr : slot.get();
  if (slot && slot->id) glDeleteProgram(slot->id);
  slot = std::make_unique<Program>();
  // Must be set before Link, which reads the property defaults through it.
  slot->shader = &shader;
  slot->revision = revision;
  std::string error;
  if (!slot->Link(_versionLine, shader.vertexSource, shader.fragmentSource, error)) {
    Log::Error("shader '{}' does not compile: {}", shader.name, error);
    slot->failed = true;
    return nullptr;
  }
  // Link made the new program current, and the old one may just have been freed. Clearing the
  // record forces the next draw to bind its program again.
  _boundProgram = nullptr;
  return slot.get();
}

// Can be called with nothing allocated. Zeroing the size makes the next EnsureTargets rebuild, and
// clearing _frameReady stops ReadFrame from reading a deleted buffer.
void GLRenderer::DestroyTargets() {
  // Without multisampling both names refer to one framebuffer, which is deleted once, on the next
  // line.
  if (_sceneFbo && _sceneFbo != _resolveFbo) glDeleteFramebuffers(1, &_sceneFbo);
  if (_resolveFbo) glDeleteFramebuffers(1, &_resolveFbo);
  if (_sceneColor) glDeleteRenderbuffers(1, &_sceneColor);
  if (_sceneDepth) glDeleteRenderbuffers(1, &_sceneDepth);
  if (_resolveColor) glDeleteRenderbuffers(1, &_resolveColor);
  _sceneFbo = _resolveFbo = _sceneColor = _sceneDepth = _resolveColor = 0;
  _width = _height = 0;
  _frameReady = false;
}

// Rebuilds the offscreen targets when the size or sample count differs from the current ones.
// Drawing goes to _sceneFbo; _resolveFbo holds the single-sample image that is presented and read
// back.
void GLRenderer::EnsureTargets(int width, int height) {
  // A setting of 8 on a device limited to 4 gives 4, and a setting of 0 gives 1, meaning no
  // multisampling.
  const int samples = std::clamp(QualitySettings::antiAliasing(), 1, _maxSamples);
  if (width == _width && height == _height && samples == _samples && _resolveFbo) return;
  DestroyTargets();
  // Stored after DestroyTargets, which resets the size to 0.
  _width = width;
  _height = height;
  _samples = samples;
  glGenRenderbuffers(1, &_resolveColor);
  glBindRenderbuffer(GL_RENDERBUFFER, _resolveColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &_sceneDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
  // The depth buffer needs the same sample count as the colour buffer it is used with, or the
  // framebuffer is incomplete.
  if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &_resolveFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColor);
  if (samples > 1) {
    glGenRenderbuffers(1, &_sceneColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenFramebuffers(1, &_sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
  } else {
    _sceneFbo = _resolveFbo;  // no multisampling: draw straight into the readable buffer
  }
  // Attaches to whichever framebuffer was bound last: the multisampled one, or the resolve one
  // when there is a single sample.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) Log::Error("GL renderer: scene framebuffer incomplete (0x{:x})", status);
}

// Starts a frame and keeps a copy of its state, which the later calls read for lighting and
// shadows. It must come before DrawView, DrawSky or DrawOverlays, since it also creates the
// targets they draw into.
void GLRenderer::BeginFrame(const FrameState& frame) {
  _frame = frame;
  _frame.shadowCasters = nullptr;
  _frameReady = false;
  // A minimised window can report a size of 0, so each side is at least 1 pixel.
  EnsureTargets(std::max(1, frame.width), std::max(1, frame.height));
  _boundProgram = nullptr;
  _boundMaterial = nullptr;
  _boundMesh = nullptr;
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // glClear obeys the depth and colour masks, so both are opened before the clears below and in
  // the shadow pass.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glFrontFace(GL_CCW);

  if (frame.shadows.enabled) {
    _frame.shadowCasters = frame.shadowCasters;
    RenderShadowMap(frame);
  }
  // Bound once here for all views of the frame. Unit 0 is made active again, as code that binds
  // textures without choosing a unit expects it.
  glActiveTexture(GL_TEXTURE0 + SHADOW_UNIT);
  glBindTexture(GL_TEXTURE_2D, _shadowMap);
  glActiveTexture(GL_TEXTURE0);

  glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
  glViewport(0, 0, _width, _height);
  const Color& c = frame.lighting.skyHorizon;
  // This covers the whole target, so pixels that no view touches show the horizon colour and not
  // leftovers from an earlier frame.
  glClearColor(c.r, c.g, c.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws the casters' depth as seen from the light, and computes the matrix that lit shaders use to
// look it up. A null caster list still clears the map, which then shadows nothing.
void GLRenderer::RenderShadowMap(const FrameState& frame) {
  const int size = frame.shadows.resolution;
  // Storage is replaced only when the resolution changes; otherwise the map is just cleared.
  if (size != _shadowSize) {
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour output and reading are switched off; desktop GL 3.3
    // may otherwise call the framebuffer incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    _shadowSize = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glViewport(0, 0, size, size);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);  // open meshes (planes, quads) cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths slightly away from the light, more so on steep surfaces, so that a
  // surface does not shadow itself through rounding.
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(_shadowProgram->id);
  glUniformMatrix4fv(_shadowProgram->u_viewProj, 1, GL_FALSE, &frame.shadows.lightViewProjection[0][0]);
  if (frame.shadowCasters) {
    for (const DrawItem* item : *frame.shadowCasters) {
      GpuMesh& g = Upload(*item->mesh);
      glBindVertexArray(g.vao);
      glUniformMatrix4fv(_shadowProgram->u_model, 1, GL_FALSE, &item->model[0][0]);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item->mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
      ++_stats.shadowDrawCalls;
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // The pass bound its own program and vertex arrays, so the cached records no longer describe
  // GL's state.
  _boundProgram = nullptr;
  _boundMesh = nullptr;
  // Clip space [-1, 1] to texture space [0, 1].
  const Mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
  // The bias stands on the left, so it applies after the light's projection. Mat4 is filled column
  // by column, which makes the last four numbers the translation: x = -1 becomes 0.5 * -1 + 0.5 =
  // 0, and x = 1 becomes 1.
  _shadowMatrix = bias * frame.shadows.lightViewProjection;
}

void GLRenderer::ApplyShaderState(const ShaderDesc& shader) {
  switch (shader.blend) {
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Source colour 0.8 with alpha 0.25 over 0.4 gives 0.8 * 0.25 + 0.4 * 0.75 = 0.5. Alpha has
      // its own factors, so drawing over an opaque target keeps its alpha at 1.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // The source colour is added unscaled, so alpha dims the result only if the fragment shader
      // has already multiplied it in. The target's alpha is left as it was.
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
  glDepthMask(shader.depthWrite ? GL_TRUE : GL_FALSE);
  switch (shader.cull) {
    case CullMode::Back: glEnable(GL_CULL_FACE); glCullFace(GL_BACK); break;
    case CullMode::Front: glEnable(GL_CULL_FACE); glCullFace(GL_FRONT); break;
    case CullMode::Off: glDisable(GL_CULL_FACE); break;
  }
}

// Sends the camera, lighting and shadow values to the program, which must be the current one.
// Marking it with _viewSerial lets DrawView do this once per program and view.
void GLRenderer::SetViewUniforms(Program& p, const ViewState& view) {
  p.viewSerial = _viewSerial;
  const LightingState& l = _frame.lighting;
  if (p.u_view >= 0) glUniformMatrix4fv(p.u_view, 1, GL_FALSE, &view.view[0][0]);
  if (p.u_proj >= 0) glUniformMatrix4fv(p.u_proj, 1, GL_FALSE, &view.projection[0][0]);
  if (p.u_viewProj >= 0) glUniformMatrix4fv(p.u_viewProj, 1, GL_FALSE, &view.viewProjection[0][0]);
  if (p.u_cameraPos >= 0) glUniform3f(p.u_cameraPos, view.position.x, view.position.y, view.position.z);
  if (p.u_lightDir >= 0) glUniform3f(p.u_lightDir, l.lightDirection.x, l.lightDirection.y, l.lightDirection.z);
  if (p.u_lightColor >= 0) glUniform3f(p.u_lightColor, l.lightColor.x, l.lightColor.y, l.lightColor.z);
  if (p.u_ambientSky >= 0) glUniform3f(p.u_ambientSky, l.ambientSky.x, l.ambientSky.y, l.ambientSky.z);
  if (p.u_ambientGround >= 0) glUniform3f(p.u_ambientGround, l.ambientGround.x, l.ambientGround.y, l.ambientGround.z);
  if (p.u_fogColor >= 0) glUniform3f(p.u_fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
  if (p.u_fogParams >= 0) glUniform3f(p.u_fogParams, l.fogStart, l.fogEnd, l.fog ? 1.0f : 0.0f);
  const ShadowState& s = _frame.shadows;
  if (p.u_shadowMatrix >= 0) glUniformMatrix4fv(p.u_shadowMatrix, 1, GL_FALSE, &_shadowMatrix[0][0]);
  // Strength goes out as 0 while shadows are disabled, because the map and matrix may then still
  // hold an earlier frame's data.
  if (p.u_shadowParams >= 0) glUniform4f(p.u_shadowParams, s.enabled ? s.strength : 0.0f, s.bias, s.normalBias, s.filterRadius);
  if (p.u_shadowTexel >= 0) {
    // The size of one texel, 1/2048 for a 2048 map. _shadowSize is 0 until the first shadow pass,
    // so the max avoids a division by zero.
    const float t = 1.0f / static_cast<float>(std::max(1, _shadowSize));
    glUniform2f(p.u_shadowTexel, t, t);
  }
}

// Sets each material uniform from the material's property, else from the shader's default, else
// from a fixed value: 0 for floats, white for colours and textures. A property of the wrong type
// is ignored as if it were absent.
void GLRenderer::BindMaterial(Program& p, const Material& material) {
  using Type = ShaderPropertyDefault::Type;
  for (const auto& mu : p.material) {
    const MaterialProperty* prop = material.FindProperty(mu.id);
    switch (mu.type) {
      case GL_SAMPLER_2D: {
        const Texture* t = prop && prop->type == Type::Texture ? prop->texture.get() : nullptr;
        const GLuint id = TextureFor(t);
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(mu.unit));
        glBindTexture(GL_TEXTURE_2D, id);
        break;
      }
      case GL_FLOAT: {
        float v = mu.fallback && mu.fallback->type == Type::Float ? mu.fallback->value : 0.0f;
        if (prop && prop->type == Type::Float) v = prop->value;
        glUniform1f(mu.location, v);
        break;
      }
      case GL_FLOAT_VEC3:
      case GL_FLOAT_VEC4: {
        Color c = mu.fallback && mu.fallback->type == Type::Color ? mu.fallback->color : Color::White();
        if (prop && prop->type == Type::Color) c = prop->color;
        if (mu.type == GL_FLOAT_VEC4) glUniform4f(mu.location, c.r, c.g, c.b, c.a);
        else glUniform3f(mu.location, c.r, c.g, c.b);
        break;
      }
      default: break;
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

// Returns the mesh's GL buffers, creating them on first use and refilling them when the mesh's
// version differs from the uploaded one. It may leave this mesh's vertex array bound and then
// records that in _boundMesh.
GLRenderer::GpuMesh& GLRenderer::Upload(const Mesh& mesh) {
  GpuMesh& g = _meshes[&mesh];
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    _boundMesh = &mesh;
  }
  if (g.version != mesh.version()) {
    // The index buffer binding belongs to the vertex array, so this must be bound before the index
    // calls below or they would write into another mesh's buffer.
    glBindVertexArray(g.vao);
    _boundMesh = &mesh;
    const GLenum usage = mesh.isDynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    const size_t nv = mesh.vertices.size();
    const size_t ni = mesh.indices.size();
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    if (nv > g.vertexCapacity || !mesh.isDynamic) {
      // Dynamic meshes get half as much room again: 100 vertices reserve 150, and growing to 150
      // needs no new storage, while 10 reserve the minimum of 64. Static ones are allocated at
      // their exact size on each upload.
      g.vertexCapacity = mesh.isDynamic ? std::max<size_t>(nv + nv / 2, 64) : nv;
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertexCapacity * sizeof(MeshVertex)), nullptr, usage);
    }
    if (nv) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(nv * sizeof(MeshVertex)), mesh.vertices.data());
    if (ni > g.indexCapacity || !mesh.isDynamic) {
      g.indexCapacity = mesh.isDynamic ? std::max<size_t>(ni + ni / 2, 96) : ni;
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indexCapacity * sizeof(uint32_t)), nullptr, usage);
    }
    if (ni) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ni * sizeof(uint32_t)), mesh.indices.data());
    g.version = mesh.version();
    ++_stats.meshUploads;
  }
  return g;
}

// Returns the GL texture for an image, uploading it when its version changed. A null texture, an
// empty image or fewer than 4 bytes per pixel gives the white texture.
GLuint GLRenderer::TextureFor(const Texture* texture) {
  if (!texture) return _whiteTexture;
  const Image& img = texture->pixels();
  if (img.empty() || img.rgba.size() < static_cast<size_t>(img.width) * img.height * 4) return _whiteTexture;
  GpuTexture& g = _textures[texture];
  // The id check matters on first use, when a fresh entry's version could happen to equal the
  // texture's. Filter and wrap settings are also read only past this point, so changing them takes
  // effect with the next version.
  if (g.id && g.version == texture->version) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // An unchanged size reuses the existing storage and replaces just the pixels.
  if (g.width == img.width && g.height == img.height) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    g.width = img.width;
    g.height = img.height;
  }
  const bool linear = texture->linearFilter;
  // Only level 0 was written, so the smaller levels are rebuilt on each upload. Nearest filtering
  // does not read them and skips the work.
  if (linear) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.version = texture->version;
  texture->gpuHandle = g.id;
  texture->gpuVersion = texture->version;
  ++_stats.textureUploads;
  return g.id;
}

// Fills the view with the sky, using the inverse view-projection to get from screen positions back
// to directions. Depth is neither tested nor written, so everything drawn later covers it.
void GLRenderer::DrawSky(const ViewState& view) {
  const LightingState& l = _frame.lighting;
  Program& p = *_skyProgram;
  glUseProgram(p.id);
  _boundProgram = nullptr;
  const Mat4 inv = glm::inverse(view.viewProjection);
  glUniformMatrix4fv(p.u_invViewProj, 1, GL_FALSE, &inv[0][0]);
  const Vec3 top = Rgb(l.skyTop), hor = Rgb(l.skyHorizon), bot = Rgb(l.skyBottom);
  glUniform3f(p.u_skyTop, top.x, top.y, top.z);
  glUniform3f(p.u_skyHorizon, hor.x, hor.y, hor.z);
  glUniform3f(p.u_skyBottom, bot.x, bot.y, bot.z);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(_emptyVao);
  _boundMesh = nullptr;
  // Three vertices without any attributes; the vertex shader has to produce their positions
  // itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

// Draws one camera's items in the order given, changing program, material and mesh only when they
// differ from the previous item's. Items sorted by those therefore cost fewer state changes.
void GLRenderer::DrawView(const ViewState& view, const std::vector<const DrawItem*>& items) {
  ++_stats.views;
  // A new number makes every program's view values outdated, so each one gets them again on its
  // first use in this view.
  ++_viewSerial;
  const auto x = static_cast<GLint>(std::floor(view.pixelRect.x));
  const auto y = static_cast<GLint>(std::floor(view.pixelRect.y));
  const auto w = static_cast<GLsizei>(std::ceil(view.pixelRect.width));
  const auto h = static_cast<GLsizei>(std::ceil(view.pixelRect.height));
  glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
  glViewport(x, y, w, h);
  // glClear ignores the viewport but obeys the scissor, so without this a view's clear would wipe
  // the other views.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  switch (view.clearFlags) {
    case CameraClearFlags::Skybox:
      glClear(GL_DEPTH_BUFFER_BIT);
      DrawSky(view);
      break;
    case CameraClearFlags::SolidColor:
      glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps the colours of earlier views but forgets their depth, so this view draws on top of
    // them.
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  _boundProgram = nullptr;
  // Forgetting the material at the start of a view means values changed since the last one are
  // sent again, even if the same material comes first.
  _boundMaterial = nullptr;
  _receiveShadows = -1;
  for (const DrawItem* item : items) {
    Program* p = ProgramFor(*item->shader);
    // An item whose shader failed to build is left out and not counted.
    if (!p) continue;
    if (p != _boundProgram) {
      glUseProgram(p->id);
      ApplyShaderState(*item->shader);
      _boundProgram = p;
      // Uniform values belong to a program, so a switch means material and shadow flag must be
      // sent again, even if the next item shares them.
      _boundMaterial = nullptr;
      _receiveShadows = -1;
    }
    if (p->viewSerial != _viewSerial) SetViewUniforms(*p, view);
    if (item->material != _boundMaterial) {
      BindMaterial(*p, *item->material);
      _boundMaterial = item->material;
    }
    GpuMesh& g = Upload(*item->mesh);
    if (_boundMesh != item->mesh) {
      glBindVertexArray(g.vao);
      _boundMesh = item->mesh;
    }
    if (p->u_model >= 0) glUniformMatrix4fv(p->u_model, 1, GL_FALSE, &item->model[0][0]);
    if (p->u_normalMatrix >= 0) {
      // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1,
      // 1) scales normals by (0.5, 1, 1). It is computed only for programs that read it.
      const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(item->model)));
      glUniformMatrix3fv(p->u_normalMatrix, 1, GL_FALSE, &n[0][0]);
    }
    const int receive = item->receiveShadows ? 1 : 0;
    // _receiveShadows is -1 after a program switch, which equals neither 0 nor 1, so the first
    // item always sends its value.
    if (p->u_receiveShadows >= 0 && receive != _receiveShadows) {
      glUniform1f(p->u_receiveShadows, static_cast<float>(receive));
      _receiveShadows = receive;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item->mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
    ++_stats.drawCalls;
    _stats.triangles += static_cast<int64_t>(item->mesh->triangleCount());
  }
  // Later clears and the copies in EndFrame would be limited by a scissor left on.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
}

// Draws the UI lists in order over the whole frame, blended and without depth. All lists share one
// vertex and one index buffer, each overwriting the previous contents from the start once that
// list's draws have been issued.
void GLRenderer::DrawOverlays(const std::vector<OverlayQueue::Item>& overlays) {
  if (overlays.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
  glViewport(0, 0, _width, _height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Program& p = *_uiProgram;
  glUseProgram(p.id);
  _boundProgram = nullptr;
  glUniform2f(p.u_screen, static_cast<float>(_width), static_cast<float>(_height));
  glBindVertexArray(_uiVao);
  _boundMesh = nullptr;
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
  // No real value is -1, so the first command always sets the uniform.
  float alphaTexture = -1.0f;
  for (const auto& item : overlays) {
    const UiDrawList& list = *item.list;
    if (list.vertices.empty() || list.indices.empty()) continue;
    const size_t nv = list.vertices.size(), ni = list.indices.size();
    if (nv > _uiVertexCapacity) {
      // Grows by half with a floor of 1024: 100 vertices reserve 1024 and 2000 reserve 3000. The
      // capacity is kept across frames.
      _uiVertexCapacity = std::max<size_t>(nv + nv / 2, 1024);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_uiVertexCapacity * sizeof(UiVertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(nv * sizeof(UiVertex)), list.vertices.data());
    if (ni > _uiIndexCapacity) {
      _uiIndexCapacity = std::max<size_t>(ni + ni / 2, 1536);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_uiIndexCapacity * sizeof(uint32_t)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ni * sizeof(uint32_t)), list.indices.data());
    _stats.overlayVertices += static_cast<int>(nv);
    for (const UiDrawCommand& cmd : list.commands) {
      // A range reaching past the list is skipped, since GL would read stale indices: first 3 plus
      // count 6 makes 9, too many for a list of 6.
      if (cmd.indexCount == 0 || cmd.firstIndex + cmd.indexCount > ni) continue;
      // A width of 0 or less means no clipping, while a positive width with no height clips
      // everything away.
      if (cmd.clip.width > 0.0f) {
        if (cmd.clip.height <= 0.0f) continue;
        const auto cx = static_cast<GLint>(std::floor(cmd.clip.x));
        const auto cy = static_cast<GLint>(std::floor(cmd.clip.y));
        glEnable(GL_SCISSOR_TEST);
        // Both edges are rounded outwards before subtracting: x = 10.5 with width 20 gives 10 to
        // 31, so 21 pixels and no cut-off edge.
        glScissor(cx, cy, static_cast<GLsizei>(std::ceil(cmd.clip.x + cmd.clip.width)) - cx,
                  static_cast<GLsizei>(std::ceil(cmd.clip.y + cmd.clip.height)) - cy);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      const GLuint tex = TextureFor(cmd.texture);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, tex);
      const float a = cmd.alphaTexture && cmd.texture ? 1.0f : 0.0f;
      if (a != alphaTexture) {
        glUniform1f(p.u_alphaTexture, a);
        alphaTexture = a;
      }
      // With an index buffer bound, the last argument is a byte offset, so firstIndex 6 becomes
      // 24.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
      ++_stats.overlayCommands;
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

bool GLRenderer::supportsDebugOverlay() const {
  // The ImGui back-end in the system library is built for desktop GL.
  return !_gles;
}

// Starts the back-end on first use, and tries again on the next call if that failed. On GLES
// _imguiReady stays false, which makes DrawDebugOverlay do nothing.
void GLRenderer::BeginDebugOverlay() {
  if (_gles) return;
  DebugOverlay::EnsureContext();
  if (!_imguiReady) {
    _imguiReady = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!_imguiReady) return;
  }
  ImGui_ImplOpenGL3_NewFrame();
}

void GLRenderer::DrawDebugOverlay(ImDrawData* data) {
  if (!data || !_imguiReady) return;
  glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
  ImGui_ImplOpenGL3_RenderDrawData(data);
  for (int i = 0; i < data->CmdListsCount; ++i) _stats.debugOverlayCommands += data->CmdLists[i]->CmdBuffer.Size;
  _boundProgram = nullptr;
  _boundMesh = nullptr;
}

// Resolves the samples, copies the image to the window and makes the frame readable. Both copies
// keep the size, so nearest filtering loses nothing.
void GLRenderer::EndFrame() {
  // Multisampled content is averaged into the resolve buffer first, because ReadFrame cannot read
  // pixels from a multisampled one.
  if (_sceneFbo != _resolveFbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _frameReady = true;
  FinishStats();
}

// Copies the last finished frame into out, top row first. Returns false and leaves out alone
// between BeginFrame and EndFrame, or before any frame was finished.
bool GLRenderer::ReadFrame(Image& out) {
  if (!_frameReady) return false;
  out.width = _width;
  out.height = _height;
  out.rgba.resize(static_cast<size_t>(_width) * _height * 4);
  std::vector<uint8_t> rows(out.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const size_t stride = static_cast<size_t>(_width) * 4;
  for (int yy = 0; yy < _height; ++yy)  // GL's rows start at the bottom
    std::memcpy(&out.rgba[static_cast<size_t>(yy) * stride], &rows[static_cast<size_t>(_height - 1 - yy) * stride], stride);
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the screen is opaque
  return true;
}

void GLRenderer::Finish() { glFinish(); }

// The entry is keyed by address, and a later mesh may be allocated at the same one. It would then
// find the dead mesh's buffers, or be taken for the bound mesh.
void GLRenderer::OnMeshDestroyed(const Mesh* mesh) {
  auto it = _meshes.find(mesh);
  if (it == _meshes.end()) return;
  glDeleteVertexArrays(1, &it->second.vao);
  glDeleteBuffers(1, &it->second.vbo);
  glDeleteBuffers(1, &it->second.ibo);
  if (_boundMesh == mesh) _boundMesh = nullptr;
  _meshes.erase(it);
}

// Drops the entry for the same reason as with meshes: a new texture at this address must not
// inherit the old id and version.
void GLRenderer::OnTextureDestroyed(const Texture* texture) {
  auto it = _textures.find(texture);
  if (it == _textures.end()) return;
  glDeleteTextures(1, &it->second.id);
  _textures.erase(it);
}

}  // namespace engine

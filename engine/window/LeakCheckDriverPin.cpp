#include "engine/window/LeakCheckDriverPin.h"

#if defined(__SANITIZE_ADDRESS__)
#define PLIMSETT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLIMSETT_ASAN 1
#endif
#endif

#ifdef PLIMSETT_ASAN
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>
#endif

namespace engine {

#ifdef PLIMSETT_ASAN
namespace {

// File-name parts of the GL loader (glvnd), Mesa's vendor libraries and its drivers.
constexpr const char* DRIVER_LIBRARY_PARTS[] = {"libEGL", "libGL.so", "libGLX", "libGLES", "_dri.so", "libgallium"};

bool IsDriverLibrary(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const char* file = slash ? slash + 1 : path;
  for (const char* part : DRIVER_LIBRARY_PARTS)
    if (std::strstr(file, part)) return true;
  return false;
}

int CollectDriverLibrary(dl_phdr_info* info, size_t, void* out) {
  if (info->dlpi_name && *info->dlpi_name && IsDriverLibrary(info->dlpi_name))
    static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
  return 0;
}

}  // namespace

void PinGLDriverForLeakChecks() {
  std::vector<std::string> loaded;
  dl_iterate_phdr(&CollectDriverLibrary, &loaded);
  // RTLD_NOLOAD: only libraries already mapped; RTLD_NODELETE keeps them (and so everything
  // they depend on) mapped until the process exits. The extra reference is never dropped.
  for (const std::string& path : loaded) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void PinGLDriverForLeakChecks() {}
#endif

}  // namespace engine

#pragma once
// Under AddressSanitizer only: marks the system GL driver libraries that are loaded now
// (glvnd's libEGL/libGL/libGLX, Mesa's vendor libraries and its *_dri.so / libgallium
// driver) as never to be unloaded.
//
// SDL unloads libEGL when its video subsystem stops, and the driver goes with it. The driver's
// own caches (option tables, shader state) are then still allocated but no longer reachable
// from any mapped memory, so LeakSanitizer reports them at exit with stacks it cannot
// symbolise and that no suppression can match. Kept mapped, the driver's memory stays
// reachable, and whatever it really leaks is named and matched by tests/sanitizers/lsan.supp.
// In other builds this does nothing: the driver is unloaded as usual.

namespace engine {

void PinGLDriverForLeakChecks();

}  // namespace engine

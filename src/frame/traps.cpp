// The traps, which all three builds share. Each is the invalid-instruction trap and nothing else,
// whatever the flags say about frames, stack alignment or patchable entries.
#include "frame/traps.h"

namespace dorvex::trap {

#define DORVEX_DEFINE_TRAP(reason) \
  [[gnu::naked]] void __illegal_sampler_mode__##reason() { asm("ud2"); }
DORVEX_TRAP_REASONS(DORVEX_DEFINE_TRAP)

}  // namespace dorvex::trap

// The traps, which all three builds share.
#include "frame/traps.h"

namespace dorvex::trap {

#define DORVEX_DEFINE_TRAP(reason) \
  void __illegal_sampler_mode__##reason() { __builtin_trap(); }
DORVEX_TRAP_REASONS(DORVEX_DEFINE_TRAP)

}  // namespace dorvex::trap

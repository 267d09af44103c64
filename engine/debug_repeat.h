// The debugging-repeat flag. Whoever runs the searches owns it and hands it to the ones that use it: tuple
// detection shows the costs of its passes while it is set, and the runs that obtained their work memory clear
// it. No search keeps a flag of its own, so searches on different threads share nothing through it.
#pragma once

namespace engine {

struct DebugRepeat {
  bool set = false;
};

}  // namespace engine

#include "os/EndingSignalActions.h"

namespace vx::os {

// The client library installs no handlers of its own here: nothing to keep.
struct EndingSignalActions::Saved {};

EndingSignalActions::EndingSignalActions() = default;
EndingSignalActions::~EndingSignalActions() = default;

} // namespace vx::os

#include "engine/scene/Component.h"

namespace vmag {

// Markers that scenes may carry. The events themselves are sent where they happen.
class Firebase_GPlayServiceChecker : public Component {};
class Firebase_LevelAnalytics : public Component {};
class Firebase_MainMenuAnalyticsHandler : public Component {};

REGISTER_TYPE(Firebase_GPlayServiceChecker);
REGISTER_TYPE(Firebase_LevelAnalytics);
REGISTER_TYPE(Firebase_MainMenuAnalyticsHandler);

}  // namespace vmag

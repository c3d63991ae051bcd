#include "packages/services/inbox/LoadingCircle.h"

namespace vmag {

REGISTER_TYPE(LoadingCircle);

void LoadingCircle::Describe(Type<LoadingCircle>& type) {
    type.Field("rotateSpeed", &LoadingCircle::rotateSpeed);
}

void LoadingCircle::OnFrame() {
    Owner().Rotate({0, 0, -rotateSpeed * Clock::RealDelta()});
}

}  // namespace vmag

#include "engine/content/Validation.h"
#include "support/SceneTest.h"

namespace vmag {

using ShippedContent = SceneTest;

TEST_F(ShippedContent, IsValid) {
    for (const std::string& problem : ValidateContent()) ADD_FAILURE() << problem;
    TakeErrors();
}

}  // namespace vmag

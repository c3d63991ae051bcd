/*
 * Registers the shared effects as a type with described fields.
 */
#include "engine/text/TextEffects.h"

namespace vmag {

REGISTER_TYPE(TextMaterial);

void TextMaterial::Describe(Type<TextMaterial>& type) {
    DescribeEffects(type);
}

}  // namespace vmag

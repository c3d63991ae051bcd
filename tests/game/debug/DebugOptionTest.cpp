/*
 * Saves a debug option through each of three control types and checks what a freshly built copy
 * loads. The fixture builds the control from its template, sets the default and then loads, in
 * that order, because a load has to compare the stored default with the current one. The
 * preferences are the state that links one build to the next.
 */
#include "game/debug/DebugOption.h"

#include "engine/platform/Preferences.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

class DebugOptionTest : public SceneTest {
public:
    // As a panel finds it in a new level.
    DebugOption& Load(const std::string& control, const std::string& type, bool discardSaved = false) {
        Object& object =
            Build(fmt::format("{{template: ui/{0}, name: {1}, components: {{DebugOption: {{OptionType: {1}, "
                              "option{1}: .}}}}}}",
                              control, type));
        DebugOption& option = *object.Get<DebugOption>();
        option.SetDefaultValue();
        option.Load(discardSaved);
        return option;
    }
};

TEST_F(DebugOptionTest, ASavedValueComesBackUntilTheDefaultChangesOrItIsDiscarded) {
    for (const auto& [control, type] :
         {std::pair{"switch", "Toggle"}, {"slider", "Slider"}, {"text_field", "InputField"}}) {
        SCOPED_TRACE(type);
        DebugOption& first = Load(control, type);
        // Picks a value that differs from the default, 0 for a default of 1 and otherwise 1, so a
        // load that fell back to the default could not pass.
        const float changed = first.DefaultValue() == 1 ? 0 : 1;
        first.SetDebugOption(changed);
        first.Save();
        EXPECT_EQ(Load(control, type).GetDebugOption(), changed);

        // Overwrites the remembered default, as if the option had been saved under another one;
        // the next load must then drop the saved value.
        Preferences::SetFloat(first.Name() + "Default", 42);
        EXPECT_EQ(Load(control, type).GetDebugOption(), first.DefaultValue());
        Load(control, type, /*discardSaved=*/true);
        EXPECT_FALSE(Preferences::Has(first.Name()));
    }
}

}  // namespace
}  // namespace vmag

#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class Image;
class Sprite;

// The bar at the foot of the menu, which switches between the map and the armory.
class MainMenuNavBar : public Component {
public:
    // Any of its parts may be left out.
    struct NavigationButton {
        Ref<Animator> buttonAnimator;
        Ref<Image> buttonBacking;
        Ref<Image> buttonImage;
        Ref<Sprite> passiveSprite;
        Ref<Sprite> activeSprite;
        Ref<Object> buttonText;

        static void Describe(Type<NavigationButton>& type);
    };

    static constexpr int kMapID = 1;
    static constexpr int kArmoryID = 2;

    Ref<Object> armoryObject;
    Ref<Object> levelMapObject;
    Ref<Object> levelDetailsObject;
    Ref<Object> armoryNotificationObject;
    // By menu id.
    std::vector<NavigationButton> navigationButtons;
    Color passiveColor;
    Color activeColor;
    int currentMenuID = 0;

    void NavButtonSelected(int buttonID);
    // Shows the badge while the wallet can pay for an upgrade.
    void CheckArmoryNotification();

    static void Describe(Type<MainMenuNavBar>& type);

private:
    // Before the level window, which may open itself as it starts.
    bool StartsEarly() const override { return true; }
    void OnStart() override { NavButtonSelected(kMapID); }
    void Dress(const NavigationButton& button, bool selected) const;
};

}  // namespace vmag

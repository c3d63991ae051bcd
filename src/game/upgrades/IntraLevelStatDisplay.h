#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Health;

// Writes a stat's value into the label beside it, each time it is switched on.
class IntraLevelStatDisplay : public Component {
public:
    std::string statName;
    // Follows the value directly: a unit, say.
    std::string extraKernel;

    static void Describe(Type<IntraLevelStatDisplay>& type);

private:
    void OnEnable() override;
};

// Keeps the label beside it at the machine's health, as "90/120".
class IntraLevelHealthDisplay : public Component {
public:
    Ref<Health> playerHealth;

    static void Describe(Type<IntraLevelHealthDisplay>& type);

private:
    void OnEnable() override;
    void OnStart() override { UpdateHealthUI(); }
    void OnDisable() override;
    void UpdateHealthUI();
};

}  // namespace vmag

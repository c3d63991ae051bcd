#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// The saved wallet. It is stored as {"Coins":0,"Gems":0,"Energy":100}.
struct CurrencyData {
    static constexpr char SaveKey[] = "save.currency";

    int Coins = 0;
    int Gems = 0;
    int Energy = 100;

    void Save() const;
    // A fresh wallet when none is stored. So too for an unreadable one, whose text is set aside under another key.
    static CurrencyData Load();
};

// Holds the wallet for the life of the process. In a scene, it publishes the saved figures before anything shows them.
class SaveManager : public Component {
public:
    static void RuntimeInitialize();
    // Loads on first use, so that no change can ever be written over a wallet that was not read.
    static CurrencyData& Wallet();

private:
    void OnWake() override { RuntimeInitialize(); }
};

}  // namespace vmag

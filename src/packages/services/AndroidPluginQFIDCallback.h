#pragma once

#include <atomic>
#include <string>

#include "backend/client/DevicePlugin.h"
#include "backend/client/Redact.h"
#include "engine/core/Log.h"

namespace vmag {

// Keeps the plug-in's answer for a routine that polls it. The texts are written before the flag, so the answer may come
// from any thread.
class AndroidPluginQFIDCallback : public PluginCallback {
public:
    void onSuccess(const std::string& result) override {
        m_successResult = result;
        m_lastError.clear();
        m_callbackConditionMet.store(true, std::memory_order_release);
    }

    void onError(const std::string& errorName) override {
        m_lastError = errorName;
        m_callbackConditionMet.store(true, std::memory_order_release);
        Log::Info("ENTER callback onError: {}", Redact(errorName));
    }

    bool IsConditionMet() const { return m_callbackConditionMet.load(std::memory_order_acquire); }
    const std::string& GetLastError() const { return m_lastError; }
    const std::string& GetSuccessResult() const { return m_successResult; }

private:
    std::atomic<bool> m_callbackConditionMet = false;
    std::string m_lastError;
    std::string m_successResult;
};

}  // namespace vmag

#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/Yaml.h"
#include "engine/scene/Component.h"

namespace vmag {

// An empty world with the shipped content at hand, stepped by the test. An error logged unexpectedly fails the test.
class SceneTest : public testing::Test {
public:
    static constexpr float kFrame = 1.f / 60;

    SceneTest();
    ~SceneTest() override;

    // Adds one object, or a list of them that wake together like a scene, written as in content. Returns the first.
    Object& Build(const std::string& yaml);
    // Adds an object with one component, given its fields as "{a: 1}".
    template <class T>
    T& BuildWith(const std::string& fields = "{}") {
        return *Build(fmt::format("components: {{{}: {}}}", TypeOf<T>().name, fields)).template Get<T>();
    }
    template <class T>
    T& BuildAsset(const std::string& yaml) {
        return *Content::BuildAsset(ParseYaml(yaml, "test"), &TypeOf<T>()).template As<T>();
    }

    void Step(int frames = 1);
    // Real seconds, to the nearest frame.
    void RunFor(float seconds) { Step(RoundToInt(seconds / kFrame)); }
    // False when the condition does not come to hold in that many real seconds.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float seconds = 30);

    // Hands over the lines logged since the last call; errors taken this way count as expected.
    std::vector<std::string> TakeErrors() { return Take(LogLevel::Error); }
    std::vector<std::string> TakeWarnings() { return Take(LogLevel::Warning); }

    // Owns the subscriptions and continuations that the test itself makes.
    Entity listener;

private:
    std::vector<std::string> Take(LogLevel level);

    std::mutex m_mutex;
    std::map<LogLevel, std::vector<std::string>> m_lines;
    LogListener m_log;
};

}  // namespace vmag

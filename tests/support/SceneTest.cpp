/*
 * Runs a world for one test: YAML becomes objects, frames advance by a fixed step, and logged
 * lines gather by level under a mutex until taken.
 */
#include "support/SceneTest.h"

#include "engine/scene/Lifecycle.h"

namespace vmag {

SceneTest::SceneTest()
    : m_log([this](LogLevel level, std::string_view line) {
          std::scoped_lock lock(m_mutex);
          m_lines[level].emplace_back(line);
      }) {
    Random::Seed(1);
}

SceneTest::~SceneTest() {
    // Reset comes first, so that errors logged while the world is torn down still fail the test.
    World::Reset();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

Object& SceneTest::Build(const std::string& yaml) {
    const Node written = ParseYaml(yaml, "test");
    Node children = written.IsList() ? written : Node{.kind = Node::Kind::List, .items = {written}};
    children.key = "children";

    Object& scene = Content::BuildScene({.kind = Node::Kind::Map, .items = {children}, .file = written.file});
    Object& first = scene.Child(0);
    Lifecycle::Unpack(scene);
    return first;
}

void SceneTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) World::Step(kFrame);
}

bool SceneTest::RunUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is checked before each step and once after the last: 30 seconds allow 1800
    // frames.
    for (int left = RoundToInt(seconds / kFrame); left > 0 && !condition(); --left) Step();
    return condition();
}

std::vector<std::string> SceneTest::Take(LogLevel level) {
    std::scoped_lock lock(m_mutex);
    return std::exchange(m_lines[level], {});
}

}  // namespace vmag

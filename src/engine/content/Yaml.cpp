#include "engine/content/Yaml.h"

#include <fmt/core.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

namespace vmag {
namespace {

constexpr size_t kDeepest = 100;
constexpr size_t kHeaviest = 64 << 20;

// Nodes keep their file's name as a view.
std::string_view Intern(std::string_view name) {
    static std::mutex mutex;
    static auto* names = new std::set<std::string>;
    std::scoped_lock lock(mutex);
    return *names->emplace(name).first;
}

class TreeBuilder : public YAML::EventHandler {
public:
    explicit TreeBuilder(std::string_view file) : m_file(Intern(file)) {}

    Node TakeRoot() { return std::move(m_root); }
    Node At(const YAML::Mark& mark, Node::Kind kind = Node::Kind::Empty) const {
        return {.kind = kind, .file = m_file, .line = mark.line + 1};
    }

private:
    struct Open {
        Node node;
        YAML::anchor_t anchor;
        std::optional<std::string> key;
    };

    void OnDocumentStart(const YAML::Mark& mark) override { m_root = At(mark); }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Finish(At(mark), anchor); }

    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        const auto anchored = m_anchors.find(anchor);
        if (anchored == m_anchors.end()) throw ContentError(At(mark), "an alias inside its own anchor");
        Finish(anchored->second, YAML::NullAnchor, true);
    }

    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& text) override {
        Node node = At(mark, Node::Kind::Scalar);
        node.text = text;
        node.quoted = tag == "!";
        Finish(std::move(node), anchor);
    }

    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        Begin(At(mark, Node::Kind::List), anchor);
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        Begin(At(mark, Node::Kind::Map), anchor);
    }
    void OnSequenceEnd() override { End(); }
    void OnMapEnd() override { End(); }

    void Begin(Node node, YAML::anchor_t anchor) {
        Weigh(node, m_open.size());
        m_open.push_back({std::move(node), anchor, {}});
    }

    void End() {
        Open closed = std::move(m_open.back());
        m_open.pop_back();
        if (const Node* base = closed.node.Find("<<")) {
            Node merged = *base;
            std::erase_if(closed.node.items, [](const Node& entry) { return entry.key == "<<"; });
            merged.Merge(closed.node);
            closed.node = std::move(merged);
        }
        closed.node.items.shrink_to_fit();
        Finish(std::move(closed.node), closed.anchor);
    }

    void Finish(Node node, YAML::anchor_t anchor, bool copied = false) {
        if (copied || anchor != YAML::NullAnchor) Weigh(node, m_open.size());
        if (anchor != YAML::NullAnchor) m_anchors[anchor] = node;
        if (m_open.empty()) {
            m_root = std::move(node);
            return;
        }
        Open& parent = m_open.back();
        if (parent.node.IsMap() && !parent.key) {
            if (parent.node.Find(node.text)) throw ContentError(node, fmt::format("\"{}\" is given twice", node.text));
            parent.key = std::move(node.text);
            return;
        }
        node.key = std::exchange(parent.key, {}).value_or("");
        parent.node.items.push_back(std::move(node));
    }

    void Weigh(const Node& node, size_t depth) {
        m_weight += sizeof(Node) + node.key.size() + node.text.size();
        if (depth > kDeepest || m_weight > kHeaviest) throw ContentError(node, "too deep or too large");
        for (const Node& item : node.items) Weigh(item, depth + 1);
    }

    std::string_view m_file;
    Node m_root;
    std::vector<Open> m_open;
    std::map<YAML::anchor_t, Node> m_anchors;
    size_t m_weight = 0;
};

}  // namespace

ContentError::ContentError(const Node& where, std::string_view what)
    : std::runtime_error(fmt::format("{}:{}: {}", where.file, where.line, what)) {}

Node ParseYaml(const std::string& text, std::string_view file) {
    TreeBuilder builder(file);
    try {
        std::istringstream stream(text);
        YAML::Parser(stream).HandleNextDocument(builder);
    } catch (const YAML::Exception& error) {
        throw ContentError(builder.At(error.mark), error.msg);
    }
    return builder.TakeRoot();
}

}  // namespace vmag

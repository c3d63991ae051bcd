#include "engine/content/Yaml.h"

#include <fmt/core.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <cstring>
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
    std::string_view File() const { return m_file; }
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

// A "[" or "{" that is still open where the parser gave up, and the indentation of the line that it is on.
struct Opener {
    char bracket;
    int line;
    size_t indentation;
};

size_t Indentation(std::string_view text, size_t lineStart) {
    const size_t first = text.find_first_not_of(' ', lineStart);
    return (first == std::string_view::npos ? text.size() : first) - lineStart;
}

// Reads the text as far as a flow collection's brackets go: quoted texts, comments and block texts are passed over,
// and a bracket in the middle of a plain text outside brackets is part of it. Lines count from 1.
std::vector<Opener> OpenBrackets(std::string_view text) {
    std::vector<Opener> open;
    int line = 1;
    size_t lineStart = 0;
    bool atNode = true;  // where a node may begin, and with it a quoted text or a collection
    const auto at = [&](size_t i) { return i < text.size() ? text[i] : '\n'; };
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const auto newLine = [&](size_t next) {
        ++line;
        lineStart = next;
        atNode = true;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool inFlow = !open.empty();
        if (c == '\n') {
            newLine(i + 1);
        } else if (c == ' ' || c == '\t' || c == '\r') {
            continue;
        } else if (c == '#' && (i == 0 || isBlank(text[i - 1]))) {
            i = std::min(text.find('\n', i), text.size()) - 1;
        } else if (atNode && (c == '"' || c == '\'')) {
            for (++i; i < text.size() && !(text[i] == c && !(c == '\'' && at(i + 1) == '\'')); ++i) {
                if (c == '"' && text[i] == '\\') ++i;
                if (c == '\'' && text[i] == '\'') ++i;
                if (at(i) == '\n') newLine(i + 1);
            }
            atNode = false;
        } else if (atNode && (c == '&' || c == '!' || c == '*')) {
            while (i + 1 < text.size() && !isBlank(text[i + 1]) && (!inFlow || !std::strchr(",[]{}", text[i + 1]))) ++i;
            atNode = c != '*';
        } else if (atNode && !inFlow && (c == '|' || c == '>')) {
            // A block text goes on while its lines are indented deeper than the one that begins it.
            const size_t indentation = Indentation(text, lineStart);
            for (i = text.find('\n', i); i < text.size(); i = text.find('\n', i + 1)) {
                const size_t next = i + 1;
                const size_t end = std::min(text.find('\n', next), text.size());
                const bool blank = text.find_first_not_of(" \t\r", next) >= end;
                if (!blank && Indentation(text, next) <= indentation) break;
                ++line;
            }
            i = std::min(i, text.size()) - 1;
            atNode = true;
        } else if ((c == '[' || c == '{') && (atNode || inFlow)) {
            open.push_back({c, line, Indentation(text, lineStart)});
            atNode = true;
        } else if (inFlow && (c == ']' || c == '}')) {
            open.pop_back();
            atNode = false;
        } else if (inFlow && c == ',') {
            atNode = true;
        } else if (((c == '-' || c == '?' || c == ':') && isBlank(at(i + 1))) || (inFlow && c == ':')) {
            atNode = true;
        } else {
            atNode = false;
        }
    }
    return open;
}

// Where the parser stopped, or, when that is only because a bracket was left open on an earlier line, that bracket: a
// line that is indented no deeper than the bracket's own, or the end of the text, cannot be what it holds.
ContentError ParseError(const YAML::Exception& error, std::string_view text, std::string_view file) {
    const Node where{.file = file, .line = error.mark.line + 1};
    if (error.mark.pos < 0) return {where, error.msg};
    const size_t stop = std::min<size_t>(error.mark.pos, text.size());
    const std::vector<Opener> open = OpenBrackets(text.substr(0, stop));
    if (open.empty() || open.back().line >= where.line) return {where, error.msg};
    const size_t lineStart = text.rfind('\n', stop == 0 ? 0 : stop - 1);
    const bool atEnd = text.find_first_not_of(" \t\r\n", stop) == std::string_view::npos;
    if (!atEnd && Indentation(text, lineStart == std::string_view::npos ? 0 : lineStart + 1) > open.back().indentation)
        return {where, error.msg};
    const Node opened{.file = file, .line = open.back().line};
    return {opened, fmt::format("this \"{}\" is not closed (the parser gave up at line {}: {})", open.back().bracket,
                                where.line, error.msg)};
}

}  // namespace

ContentError::ContentError(const Node& where, std::string_view what)
    : std::runtime_error(fmt::format("{}:{}: {}", where.file, where.line, what)) {}

Node ParseYaml(const std::string& text, std::string_view file) {
    TreeBuilder builder(file);
    try {
        std::istringstream stream(text);
        YAML::Parser parser(stream);
        parser.HandleNextDocument(builder);
        // The parser ends a document at a line that no longer fits it, such as a key after a list, and would go on
        // with another one as if it had been meant.
        TreeBuilder rest(file);
        if (parser.HandleNextDocument(rest)) {
            throw ContentError(rest.TakeRoot(), "expected the end of the file: this does not fit in what comes before");
        }
    } catch (const YAML::Exception& error) {
        throw ParseError(error, text, builder.File());
    }
    return builder.TakeRoot();
}

}  // namespace vmag

#include "engine/content/Documents.h"

#include <map>
#include <thread>

#include "engine/content/Yaml.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace vmag {
namespace {

class Shelf {
public:
    Shelf() {
        for (const std::string& name : Files::List(Files::ContentPath(""), ".yaml")) m_documents[name];
    }

    const Node* Find(const std::string& name) {
        const auto entry = m_documents.find(name);
        if (entry == m_documents.end()) return nullptr;
        Document& document = entry->second;
        std::call_once(document.parsed, [&] {
            const std::string file = name + ".yaml";
            Guarded(nullptr, [&] {
                document.root = ParseYaml(Files::Read(Files::ContentPath(file)).value_or(""), "content/" + file);
            });
        });
        return &document.root;
    }

    std::vector<std::string> List(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& [name, document] : m_documents) {
            if (name.starts_with(prefix)) names.push_back(name.substr(prefix.size()));
        }
        return names;
    }

    Task<> ParseAhead() {
        if (!m_parser.joinable() && !m_allParsed.GetTask().IsDone()) {
            m_parser = std::jthread([this, pending = std::make_shared<PendingWork>()](std::stop_token stop) {
                for (const auto& [name, document] : m_documents) {
                    if (stop.stop_requested()) return;
                    Find(name);
                }
                m_allParsed.Resolve();
            });
        }
        return m_allParsed.GetTask();
    }

    void StopParsing() { m_parser = {}; }

private:
    struct Document {
        std::once_flag parsed;
        Node root;
    };

    // Its keys are fixed from the start, so two threads can share it.
    std::map<std::string, Document> m_documents;
    Promise<> m_allParsed;
    std::jthread m_parser;
};

Shelf& TheShelf() {
    static Shelf shelf;
    return shelf;
}

// The thread must be gone before the program ends, when the YAML library's own statics are destroyed.
const FrameSystem kStopping{Phase::Reset, [] { TheShelf().StopParsing(); }};

}  // namespace

const Node* Documents::Find(const std::string& name) {
    return TheShelf().Find(name);
}
std::vector<std::string> Documents::List(const std::string& folder) {
    return TheShelf().List(folder + "/");
}
Task<> Documents::ParseAhead() {
    return TheShelf().ParseAhead();
}

}  // namespace vmag

/*
 * Finds the content folder's YAML files once and parses each when it is first asked for. Callers
 * and the thread that parses ahead share one shelf, where a flag for each file makes sure that
 * only one of them parses it. What went wrong is kept beside the empty root that stands in for a
 * broken file. A reset stops the thread, and files not yet parsed are still read on demand.
 */
#include "engine/content/Documents.h"

#include <map>
#include <thread>

#include "engine/content/Mistakes.h"
#include "engine/content/Yaml.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace vmag {
namespace {

class Shelf {
public:
    Shelf() {
        // Only makes the entries; nothing is parsed yet. They are built in place, since a
        // once_flag can be neither copied nor moved.
        for (const std::string& name : Files::List(Files::ContentPath(""), ".yaml")) m_documents[name];
    }

    const Node* Find(const std::string& name) {
        const auto entry = m_documents.find(name);
        if (entry == m_documents.end()) return nullptr;
        Document& document = entry->second;
        // A second thread that asks for the same file waits here until it is parsed. The exception
        // must be caught inside, or the flag would stay unset and the next call would parse and
        // report again.
        std::call_once(document.parsed, [&] {
            const std::string file = name + std::string(kExtension);
            // "tables/foes" becomes "content/tables/foes.yaml".
            document.file = std::string(kFolder) + file;
            try {
                document.root = ParseYaml(Files::Read(Files::ContentPath(file)).value_or(""), document.file);
            } catch (const std::exception& error) {
                document.error = error.what();
                Mistakes::ReportCurrentException();
                // Keeps the file's name, by which IsBroken finds the entry of a root.
                document.root = {.file = document.file};
            }
        });
        return &document.root;
    }

    const std::string& Error(const std::string& name) {
        static const std::string none;
        // Find comes first because the error is known only after parsing.
        return Find(name) ? m_documents.at(name).error : none;
    }

    bool IsBroken(const Node& root) {
        if (!root.file.starts_with(kFolder) || !root.file.ends_with(kExtension)) return false;
        const std::string_view file = root.file.substr(kFolder.size());
        const auto entry = m_documents.find(std::string(file.substr(0, file.size() - kExtension.size())));
        // Only a root that Find gave out has been parsed.
        return entry != m_documents.end() && &entry->second.root == &root && !entry->second.error.empty();
    }

    std::vector<std::string> List(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& [name, document] : m_documents) {
            if (name.starts_with(prefix)) names.push_back(name.substr(prefix.size()));
        }
        return names;
    }

    Task<> ParseAhead() {
        // One thread at a time, and none once all is parsed. After a stop, a new call starts over
        // and passes quickly through the files that are done.
        if (!m_parser.joinable() && !m_allParsed.GetTask().IsDone()) {
            m_parser = std::jthread([this, pending = std::make_shared<PendingWork>()](std::stop_token stop) {
                for (const auto& [name, document] : m_documents) {
                    // Looked at between files, so a stop waits for the one being parsed. The task
                    // then stays unresolved.
                    if (stop.stop_requested()) return;
                    Find(name);
                }
                m_allParsed.Resolve();
            });
        }
        return m_allParsed.GetTask();
    }

    // Assigning an empty jthread asks the old one to stop and joins it.
    void StopParsing() { m_parser = {}; }

private:
    struct Document {
        std::once_flag parsed;
        Node root;
        // As nodes name it. For a file that does not parse, its root is empty, and this says why.
        std::string file;
        std::string error;
    };

    static constexpr std::string_view kFolder = "content/";
    static constexpr std::string_view kExtension = ".yaml";

    // Its keys are fixed from the start, so two threads can share it.
    std::map<std::string, Document> m_documents;
    Promise<> m_allParsed;
    // Declared last, so that it is joined before the members it uses are destroyed.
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
    // The slash keeps a folder such as "tables2" out of the list for "tables".
    return TheShelf().List(folder.empty() ? "" : folder + "/");
}
bool Documents::IsBroken(const std::string& name) {
    return !TheShelf().Error(name).empty();
}
const std::string& Documents::Error(const std::string& name) {
    return TheShelf().Error(name);
}
bool Documents::IsBroken(const Node& root) {
    return TheShelf().IsBroken(root);
}
Task<> Documents::ParseAhead() {
    return TheShelf().ParseAhead();
}

}  // namespace vmag

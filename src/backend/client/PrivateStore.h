#pragma once

#include <map>
#include <string>

namespace vmag {

// Texts by key, in a file that only its owner can read. The file is read afresh each time, since another program may
// share it. Without a file, or when it cannot be written, the values last for this run.
class PrivateStore {
public:
    using Values = std::map<std::string, std::string>;

    explicit PrivateStore(std::string file) : m_file(std::move(file)) {}

    // Empty when missing.
    std::string Get(const std::string& key) const { return All()[key]; }
    Values All() const;

    void Set(const std::string& key, const std::string& value);
    void Replace(const Values& values);
    // The stored value; the first time, the given one, which is then kept.
    std::string GetOrKeep(const std::string& key, const std::string& firstValue);

private:
    std::string m_file;
    Values m_inMemory;
};

}  // namespace vmag

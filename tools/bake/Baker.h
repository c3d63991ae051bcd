#pragma once

#include <filesystem>

namespace vmag::bake {

struct BakeFolders {
    std::filesystem::path art;     // group/name.svg
    std::filesystem::path output;  // pages and their index
    std::filesystem::path cache;   // rendered pictures, which any number of checkouts may share
};

// Brings the output up to date, packing anew only the groups that changed. Throws, naming the file at fault.
void Bake(const BakeFolders& folders);

}  // namespace vmag::bake

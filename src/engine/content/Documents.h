#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Task.h"

// The YAML files of the content folder, each parsed once and kept. Names are relative to it, without ".yaml".
namespace vmag::Documents {

// Null when there is no such file. A file that does not parse is logged once and reads as empty.
const Node* Find(const std::string& name);
// Whether the file, or the root that Find gave for it, did not parse. What only follows from its absence (a template
// that it would have held, a child that it would have placed) is not worth telling again.
bool IsBroken(const std::string& name);
bool IsBroken(const Node& root);
// What kept the file from parsing, as it was logged; empty when it parsed or is not there.
const std::string& Error(const std::string& name);
// The names below a folder such as "tables", without that folder; all of them for "".
std::vector<std::string> List(const std::string& folder);
// Parses them all on a thread of its own, so that later loads find them ready. Later calls share that work.
Task<> ParseAhead();

}  // namespace vmag::Documents

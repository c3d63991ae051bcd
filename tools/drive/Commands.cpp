/*
 * Joins the command tables into one list, built at the first call and kept to the end of the
 * program, so iterators into it stay valid.
 */
#include "drive/Commands.h"

namespace vmag {

const std::vector<Command>& AllCommands() {
    static const std::vector<Command> all = [] {
        std::vector<Command> joined;
        for (const std::vector<Command>& table :
             {ValueCommands(), InputCommands(), RunCommands(), LevelCommands(), AccountCommands()}) {
            // RunLine takes the first match, so a name in two tables would mean the earlier one.
            joined.insert(joined.end(), table.begin(), table.end());
        }
        return joined;
    }();
    return all;
}

}  // namespace vmag

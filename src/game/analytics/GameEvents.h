#pragma once

#include <string>

#include "packages/services/analytics/analytics_event.h"

// The analytics records of a run. Levels and waves count from 1, and are -1 where there is none.

namespace vmag {

// A chomp chain began.
struct player_chomped : analytics_event {
    int level = 0;
    int wave = 0;
    int total_chomps_in_level = 0;

    VMAG_ANALYTICS_RECORD(player_chomped, level, wave, total_chomps_in_level)
};

// A card was picked.
struct selected_upgrade : analytics_event {
    std::string upgrade_name;

    VMAG_ANALYTICS_RECORD(selected_upgrade, upgrade_name)
};

// A run was won.
struct level_completed : analytics_event {
    int level = 0;
    int player_health = 0;

    VMAG_ANALYTICS_RECORD(level_completed, level, player_health)
};

// A run was lost.
struct player_died : analytics_event {
    int level = 0;
    int wave = 0;
    int player_health_at_start_of_wave = 0;

    VMAG_ANALYTICS_RECORD(player_died, level, wave, player_health_at_start_of_wave)
};

}  // namespace vmag

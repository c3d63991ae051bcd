/*
 * Declares plain records whose struct and field names become the event and parameter names when
 * FirebaseAnalyticsManager::EmitEvent sends them, so renaming either changes what is sent.
 */
#pragma once

#include <string>

#include "packages/services/analytics/analytics_event.h"

// The analytics records of the services hub.

namespace vmag {

struct user_logout : analytics_event {
    int is_automatic = 0;
    int inside_game = 0;
    std::string logout_cause;

    // Names and values are paired by position from this one list. A field left out of it still
    // compiles but is not sent.
    VMAG_ANALYTICS_RECORD(user_logout, is_automatic, inside_game, logout_cause)
};

// The game was opened by a campaign link.
struct dynamic_link_reopen : analytics_event {
    // Fields that are not filled in are still sent, as empty texts, and longer texts are cut to
    // 100 characters.
    std::string utm_campaign;
    std::string utm_source;
    std::string utm_medium;
    std::string utm_term;
    std::string utm_content;
    std::string dynamic_link_id;
    std::string game_id;

    VMAG_ANALYTICS_RECORD(dynamic_link_reopen, utm_campaign, utm_source, utm_medium, utm_term, utm_content,
                          dynamic_link_id, game_id)
};

// The rest belong to the wire contract, but nothing sends them.
struct fcm_token_received : analytics_event {
    // A bool is sent as the integer 1 or 0, the same as the int flags of other records.
    bool valid = false;
    bool uploaded = false;
    std::string changed;
    std::string refresh;

    VMAG_ANALYTICS_RECORD(fcm_token_received, valid, uploaded, changed, refresh)
};

struct fcm_message_received : analytics_event {
    std::string id;
    std::string deep_link;
    bool opened = false;

    VMAG_ANALYTICS_RECORD(fcm_message_received, id, deep_link, opened)
};

struct notification_permissions : analytics_event {
    int status = 0;
    int attempt = 0;

    VMAG_ANALYTICS_RECORD(notification_permissions, status, attempt)
};

struct newEvent : analytics_event {
    std::string blabla;

    VMAG_ANALYTICS_RECORD(newEvent, blabla)
};

}  // namespace vmag

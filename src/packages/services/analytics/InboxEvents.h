/*
 * Declares the records for reading inbox posts and for showing, clicking and failing to show
 * promotions. A caller fills in a record and hands it to FirebaseAnalyticsManager::EmitEvent,
 * which sends the listed fields as parameters under their own names.
 */
#pragma once

#include <string>

#include "packages/services/analytics/analytics_event.h"

// The analytics records of the inbox and of promotion pages.

namespace vmag {

// A post was read ("message_read") or its button pressed ("button_click").
struct zrk_inbox_interaction : analytics_event {
    std::string interaction_type;
    std::string group_id;
    std::string post_id;
    std::string post_title;
    // Like the other texts it is cut after 100 characters when sent, so a long address arrives
    // incomplete.
    std::string button_url;
    int is_first_time_read = 0;
    std::string campaign_id;
    std::string game_promoted;

    VMAG_ANALYTICS_RECORD(zrk_inbox_interaction, interaction_type, group_id, post_id, post_title, button_url,
                          is_first_time_read, campaign_id, game_promoted)
};

// This record and cross_promo_click have the same fields in the same order, and cross_promo_error
// adds one. They share no base that holds them, so a field meant for all three has to be added to
// each struct and to each macro list.
struct cross_promo_present : analytics_event {
    std::string campaign_id;
    std::string game_promoted;
    std::string placement;
    std::string sub_placement;
    // Flags and counters left unset are sent as 0, which cannot be told apart from a real 0.
    int is_auto_displayed = 0;
    int session_counter = 0;
    int lifetime_counter = 0;
    int link_click_counter = 0;
    int scope_vendor_id = 0;

    VMAG_ANALYTICS_RECORD(cross_promo_present, campaign_id, game_promoted, placement, sub_placement, is_auto_displayed,
                          session_counter, lifetime_counter, link_click_counter, scope_vendor_id)
};

struct cross_promo_click : analytics_event {
    std::string campaign_id;
    std::string game_promoted;
    std::string placement;
    std::string sub_placement;
    int is_auto_displayed = 0;
    int session_counter = 0;
    int lifetime_counter = 0;
    int link_click_counter = 0;
    int scope_vendor_id = 0;

    VMAG_ANALYTICS_RECORD(cross_promo_click, campaign_id, game_promoted, placement, sub_placement, is_auto_displayed,
                          session_counter, lifetime_counter, link_click_counter, scope_vendor_id)
};

struct cross_promo_error : analytics_event {
    std::string campaign_id;
    std::string game_promoted;
    std::string placement;
    std::string sub_placement;
    // The message stands before the numbers here and in the macro list, which sets the order of
    // sending.
    std::string error_message;
    int is_auto_displayed = 0;
    int session_counter = 0;
    int lifetime_counter = 0;
    int link_click_counter = 0;
    int scope_vendor_id = 0;

    VMAG_ANALYTICS_RECORD(cross_promo_error, campaign_id, game_promoted, placement, sub_placement, error_message,
                          is_auto_displayed, session_counter, lifetime_counter, link_click_counter, scope_vendor_id)
};

}  // namespace vmag

#pragma once

#include <string>

#include "packages/services/analytics/analytics_event.h"

// The analytics records of the account screens. Their names are on the wire, misspellings included.

namespace vmag {

// A login was refused on the spot, or its request for a link ended.
struct login_attempt : analytics_event {
    int is_success = 0;
    int auth_error_code = 0;
    std::string auth_error_message;
    int number_of_login_attempts = 0;
    int is_gate_active = 0;
    int has_been_previously_logged = 0;

    VMAG_ANALYTICS_RECORD(login_attempt, is_success, auth_error_code, auth_error_message, number_of_login_attempts,
                          is_gate_active, has_been_previously_logged)
};

// A sign-up was refused on the spot, or its request for a link ended.
struct signup_attempt : analytics_event {
    int is_success = 0;
    int auth_error_code = 0;
    std::string auth_error_message;
    int number_of_signup_attempts = 0;
    int number_of_privacy_clicks = 0;
    int number_of_terms_clicks = 0;
    int is_gate_active = 0;
    int has_been_previously_logged = 0;

    VMAG_ANALYTICS_RECORD(signup_attempt, is_success, auth_error_code, auth_error_message, number_of_signup_attempts,
                          number_of_privacy_clicks, number_of_terms_clicks, is_gate_active, has_been_previously_logged)
};

// A password reset was refused on the spot, or its request ended.
struct reset_pswd_attempt : analytics_event {
    int is_success = 0;
    int auth_error_code = 0;
    std::string auth_error_message;
    int number_of_reset_attempts = 0;

    VMAG_ANALYTICS_RECORD(reset_pswd_attempt, is_success, auth_error_code, auth_error_message, number_of_reset_attempts)
};

// A request for another mail ended.
struct resend_email_confirmation : analytics_event {
    int is_success = 0;
    int number_of_confirmations_attempts = 0;

    VMAG_ANALYTICS_RECORD(resend_email_confirmation, is_success, number_of_confirmations_attempts)
};

// A link ("DeepLink") or a code ("CodePass") was tried.
struct verification_attempt : analytics_event {
    int is_success = 0;
    int auth_error_code = 0;
    std::string auth_error_message;
    std::string verification_mode;
    std::string is_login_or_signup;
    int is_from_loading = 0;
    int is_gate_active = 0;
    int has_been_previously_logged = 0;

    VMAG_ANALYTICS_RECORD(verification_attempt, is_success, auth_error_code, auth_error_message, verification_mode,
                          is_login_or_signup, is_from_loading, is_gate_active, has_been_previously_logged)
};

struct verification_screen_shown : analytics_event {
    std::string verification_login_or_signup;
    int is_from_loading = 0;
    int is_gate_active = 0;
    int has_been_previously_logged = 0;

    VMAG_ANALYTICS_RECORD(verification_screen_shown, verification_login_or_signup, is_from_loading, is_gate_active,
                          has_been_previously_logged)
};

// The account flow ended with a signed-in user.
struct total_login_funnel : analytics_event {
    int is_automatic_login = 0;
    int is_login_success = 0;
    int number_of_signup_success = 0;
    int number_of_reset_pswd_success = 0;
    int login_attempts = 0;
    int signup_attempts = 0;
    int reset_pswd_attemts = 0;
    int number_of_confirmations_attempts = 0;
    int number_of_privacy_clicks = 0;
    int number_of_terms_clicks = 0;
    int is_gate_active = 0;
    int has_been_previously_logged = 0;

    VMAG_ANALYTICS_RECORD(total_login_funnel, is_automatic_login, is_login_success, number_of_signup_success,
                          number_of_reset_pswd_success, login_attempts, signup_attempts, reset_pswd_attemts,
                          number_of_confirmations_attempts, number_of_privacy_clicks, number_of_terms_clicks,
                          is_gate_active, has_been_previously_logged)
};

// The account flow ended without one.
struct skip_login : analytics_event {
    std::string screen_source;
    int is_automatic = 0;

    VMAG_ANALYTICS_RECORD(skip_login, screen_source, is_automatic)
};

struct login_screen_shown : analytics_event {
    VMAG_ANALYTICS_RECORD(login_screen_shown)
};

struct privacy_clicked : analytics_event {
    int number_of_privacy_clicks = 0;

    VMAG_ANALYTICS_RECORD(privacy_clicked, number_of_privacy_clicks)
};

struct terms_clicked : analytics_event {
    int number_of_terms_clicks = 0;

    VMAG_ANALYTICS_RECORD(terms_clicked, number_of_terms_clicks)
};

// The player was asked to register, by the gate or by the landing screen.
struct gate_shown : analytics_event {
    int is_forced = 0;
    int total_forced_gates_shown = 0;
    int is_inside_game = 0;
    int is_user_logged = 0;
    int is_gate_landing = 0;

    VMAG_ANALYTICS_RECORD(gate_shown, is_forced, total_forced_gates_shown, is_inside_game, is_user_logged,
                          is_gate_landing)
};

struct gate_closed : analytics_event {
    int is_forced = 0;
    int total_forced_gates_shown = 0;
    std::string closing_reason;
    int is_gate_landing = 0;

    VMAG_ANALYTICS_RECORD(gate_closed, is_forced, total_forced_gates_shown, closing_reason, is_gate_landing)
};

// Which landing screen was chosen, and why.
struct landing_screen_ready : analytics_event {
    std::string variation_name;
    std::string reason;
    int has_error = 0;
    std::string error_message;

    VMAG_ANALYTICS_RECORD(landing_screen_ready, variation_name, reason, has_error, error_message)
};

struct landing_screen_download_file : analytics_event {
    int time_ms = 0;
    std::string file;

    VMAG_ANALYTICS_RECORD(landing_screen_download_file, time_ms, file)
};

// A button of a landing screen's own content was pressed.
struct landing_custom : analytics_event {
    std::string custom_param;

    VMAG_ANALYTICS_RECORD(landing_custom, custom_param)
};

struct landing_exit : analytics_event {
    std::string exit_reason;

    VMAG_ANALYTICS_RECORD(landing_exit, exit_reason)
};

struct screen_enter : analytics_event {
    std::string screen;
    std::string source_screen;

    VMAG_ANALYTICS_RECORD(screen_enter, screen, source_screen)
};

struct profile_closed : analytics_event {
    std::string closing_reason;
    int privacy_clicked = 0;
    int support_clicked = 0;
    int agreement_clicked = 0;

    VMAG_ANALYTICS_RECORD(profile_closed, closing_reason, privacy_clicked, support_clicked, agreement_clicked)
};

struct deleting_user_popup : analytics_event {
    int is_succesful = 0;
    int is_canceled_by_user = 0;

    VMAG_ANALYTICS_RECORD(deleting_user_popup, is_succesful, is_canceled_by_user)
};

struct faq_popup : analytics_event {
    std::string src;

    VMAG_ANALYTICS_RECORD(faq_popup, src)
};

struct popup_feedback_vx_shown : analytics_event {
    VMAG_ANALYTICS_RECORD(popup_feedback_vx_shown)
};

// `like_state` is "0" for a like, "1" for a dislike and empty when nothing was sent.
struct popup_feedback_vx_closed : analytics_event {
    std::string closing_reason;
    std::string like_state;

    VMAG_ANALYTICS_RECORD(popup_feedback_vx_closed, closing_reason, like_state)
};

}  // namespace vmag

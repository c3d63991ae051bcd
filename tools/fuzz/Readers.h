#pragma once

#include <string>

// Each hands any bytes to one reader of outside data, in the way the game does. Refusing them is fine; a sanitizer's
// report, a hang or an exception that the game would not catch is a finding.
namespace vmag::fuzz {

void ReadPreferences(const std::string& input);
void ReadInboxIndex(const std::string& input);
void ReadPost(const std::string& input);
void ReadHtml(const std::string& input);
void ReadStyledText(const std::string& input);
void ReadLandingBundle(const std::string& input);
void ReadDeepLink(const std::string& input);
void ReadServerRequest(const std::string& input);
void ReadServerAnswer(const std::string& input);
void ReadPicture(const std::string& input);

}  // namespace vmag::fuzz

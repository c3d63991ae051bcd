#pragma once

#include <string>
#include <string_view>

namespace vmag::server {

// Unguessable random bytes, as hex digits.
std::string RandomHex(std::size_t bytes);
// A token for a link or a sign-in.
std::string NewToken();
// Six random digits.
std::string NewCode();

// The form in which a random token is stored and looked up.
std::string HashToken(std::string_view token);
// Compares in a time that does not depend on where the two differ.
bool SameSecret(std::string_view a, std::string_view b);

// A salted, slow hash: "salt$hash".
std::string HashPassword(std::string_view password);
// Takes as long when `stored` is empty as when it is not.
bool PasswordMatches(std::string_view password, std::string_view stored);
// What the game sends in place of a typed password: Base64 of its HMAC-SHA256 under the lower-case address.
std::string PasswordAsSent(std::string_view email, std::string_view typed);

}  // namespace vmag::server

// Passwords and tokens are stored only as what these functions make of them.
#pragma once

#include <string>
#include <string_view>

namespace mg::server::secrets {

// From the system's randomness, whatever the server's seed.
std::string NewToken();

// For looking up a secret that cannot be guessed, such as a token.
std::string Fingerprint(std::string_view secret);

// Salted, and slow on purpose.
std::string HashPassword(std::string_view password);
bool PasswordMatches(const std::string& hash, std::string_view password);

}  // namespace mg::server::secrets

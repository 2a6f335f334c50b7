/*
 * Makes random tokens, fingerprints for lookup and password hashes with libsodium, whose start
 * each public function ensures first.
 */
#include "server/store/secrets.hpp"

#include <fmt/format.h>
#include <sodium.h>

#include <array>
#include <stdexcept>

namespace mg::server::secrets {
namespace {

using Digest = std::array<unsigned char, crypto_generichash_BYTES>;

// Calling this repeatedly is fine: sodium_init returns 1 when the library is already running, and
// only a negative result is a failure.
void Prepare() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string Hex(const Digest& digest) {
    // Two digits a byte, so the 32 bytes of a digest give 64 characters.
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace

std::string NewToken() {
    Prepare();
    Digest token;
    randombytes_buf(token.data(), token.size());
    return Hex(token);
}

// Without key or salt, the same secret gives the same fingerprint, which is what makes it usable
// as a lookup key.
std::string Fingerprint(std::string_view secret) {
    Prepare();
    Digest digest;
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size(), nullptr, 0);
    return Hex(digest);
}

std::string HashPassword(std::string_view password) {
    Prepare();
    // The text written here includes the salt and the cost settings, so PasswordMatches needs
    // nothing but the hash and the password.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("there is not enough memory to hash a password");
    return hash;
}

bool PasswordMatches(const std::string& hash, std::string_view password) {
    Prepare();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace mg::server::secrets

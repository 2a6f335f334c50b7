/*
 * Encrypts a text with libsodium's secretbox into Base64 and opens it again. Seal draws a random
 * nonce and puts it in front of the box, where Unseal finds it. Both take their key from Key(),
 * which starts the library first.
 */
#include "app/settings/sealed_text.hpp"

#include <sodium.h>

#include <stdexcept>
#include <vector>

#include "engine/device/device.hpp"

namespace mg::app {
namespace {

constexpr int kBase64 = sodium_base64_VARIANT_ORIGINAL;
constexpr std::size_t kNonceSize = crypto_secretbox_NONCEBYTES;
// What a box holds beyond its text: 24 bytes of nonce and 16 of authentication tag, 40 in all. A
// text of 5 bytes gives a box of 45 and 60 Base64 characters.
constexpr std::size_t kOverhead = kNonceSize + crypto_secretbox_MACBYTES;

Device::Key Key() {
    static_assert(sizeof(Device::Key) == crypto_secretbox_KEYBYTES);
    // Repeated calls are harmless: sodium_init returns 1 when the library is already running, and
    // only a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("The encryption library cannot start");
    return Device::Current().InstallationKey();
}

}  // namespace

std::string Seal(std::string_view plain) {
    const Device::Key key = Key();
    std::vector<unsigned char> box(kOverhead + plain.size());
    randombytes_buf(box.data(), kNonceSize);
    crypto_secretbox_easy(box.data() + kNonceSize, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                          box.data(), key.data());

    std::string sealed(sodium_base64_encoded_len(box.size(), kBase64), '\0');
    sodium_bin2base64(sealed.data(), sealed.size(), box.data(), box.size(), kBase64);
    // The encoded length counts the terminating null, which must not become part of the stored
    // text.
    sealed.pop_back();
    return sealed;
}

std::optional<std::string> Unseal(std::string_view sealed) {
    if (sealed.size() < kOverhead) return std::nullopt;
    // Decoded bytes never outnumber the Base64 characters, so this size is enough.
    std::vector<unsigned char> box(sealed.size());
    std::size_t size = 0;
    if (sodium_base642bin(box.data(), box.size(), sealed.data(), sealed.size(), nullptr, &size, nullptr, kBase64) !=
            0 ||
        size < kOverhead) {
        return std::nullopt;
    }

    // The check above keeps this subtraction from wrapping. A box of exactly 40 bytes yields an
    // empty text, which is a success and differs from nullopt.
    std::string plain(size - kOverhead, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box.data() + kNonceSize,
                                   size - kNonceSize, box.data(), Key().data()) != 0) {
        return std::nullopt;
    }
    return plain;
}

}  // namespace mg::app

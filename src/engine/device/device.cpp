/*
 * Tells the game about the machine and its user. Language, system, model and memory are read once,
 * in the constructor. The identifier and the installation key are loaded or made on first use and
 * then cached as hexadecimal text. The data directory should be open by then, since a closed one
 * refuses the write and new values would last for this run alone.
 */
#include "engine/device/device.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <sodium.h>

#include "engine/device/data_directory.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {
namespace {

constexpr size_t kIdBytes = 16;
constexpr const char* kIdFile = "device-id";
constexpr const char* kKeyFile = "installation-key";

SystemLanguage LanguageOfUser() {
    // The first variable that is not empty decides, even if its language turns out to be unknown.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* locale = std::getenv(variable); locale && *locale) return LanguageOfLocale(locale);
    }
    return SystemLanguage::English;
}

std::string OperatingSystem() {
    utsname system{};
    uname(&system);
    return fmt::format("{} {} {}", system.sysname, system.release, system.machine);
}

std::string Model() {
    std::string name;
    std::getline(std::ifstream("/sys/class/dmi/id/product_name"), name);
    // Where the file is missing, the name stays empty.
    return name.empty() ? "PC" : name;
}

// The random bytes kept in a file as hexadecimal digits. A missing or damaged file gets new ones; one that may not be
// read is left as it is, and the new ones are for this run alone.
std::string StoredRandomHex(DataDirectory& directory, const char* file, size_t byteCount) {
    bool unreadable = false;
    if (directory.Exists(file)) {
        std::optional<std::string> text = directory.Read(file);
        std::string hex = text.value_or("");
        if (hex.ends_with('\n')) hex.pop_back();
        // For 16 bytes the text must be exactly 32 lowercase digits. Anything else that could be
        // read counts as damaged.
        if (hex.size() == 2 * byteCount && hex.find_first_not_of("0123456789abcdef") == hex.npos) return hex;
        if (text) {
            directory.SetAside(file);
        } else {
            unreadable = true;
            directory.NoteUnreadable(file);
        }
    }
    // Has to precede the use of random bytes. Calling it again is harmless, as it returns 1 once
    // the library is ready.
    if (sodium_init() < 0) throw std::runtime_error("no source of random numbers");
    std::vector<uint8_t> bytes(byteCount);
    randombytes_buf(bytes.data(), bytes.size());
    // Padding turns the byte 10 into "0a", so the text has the length that the check above
    // demands.
    std::string hex = fmt::format("{:02x}", fmt::join(bytes, ""));
    if (!unreadable) directory.Write(file, hex + '\n', DataDirectory::Durability::SurvivesPowerLoss);
    return hex;
}

bool IsThisMachine(const std::string& host) {
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
    return host == "localhost" || host == "::1" || host == "[::1]";
}

bool HasNetwork() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return true;  // Not knowing is no reason to keep the player from trying.
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // An interface without an address has a null pointer here.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        // Only the state of the interfaces is examined; nothing is sent, so true does not mean
        // that a host answers.
        const bool leadsOut = (entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK);
        if (leadsOut && (family == AF_INET || family == AF_INET6)) return true;
    }
    return false;
}

}  // namespace

SystemLanguage LanguageOfLocale(std::string_view locale) {
    using enum SystemLanguage;
    static constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
        {"en", English}, {"C", English}, {"POSIX", English}, {"ru", Russian},    {"be", Belarusian}, {"uk", Ukrainian},
        {"de", German},  {"fr", French}, {"it", Italian},    {"pt", Portuguese}, {"es", Spanish}};
    for (const auto& [code, language] : kCodes) {
        // The part before the first separator must match as a whole: "pt_BR.UTF-8" is cut to "pt"
        // and gives Portuguese. Of a list such as "de:fr" only the first entry counts.
        if (code == locale.substr(0, locale.find_first_of("_.@:"))) return language;
    }
    return Unknown;
}

Device& Device::Current() {
    return World::Current().Local<Device>();
}

Device::Device() : Device(DataDirectory::Current()) {}

// Memory is pages times page size, shifted from bytes to megabytes: 2097152 pages of 4096 bytes
// give 8192. The directory is held by reference and must outlive the device.
Device::Device(DataDirectory& directory)
    : language(LanguageOfUser()),
      operatingSystem(OperatingSystem()),
      model(Model()),
      memoryMegabytes(int(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20)),
      _directory(directory) {}

const std::string& Device::Id() {
    if (_id.empty()) _id = StoredRandomHex(_directory, kIdFile, kIdBytes);
    return _id;
}

Device::Key Device::InstallationKey() {
    Key key{};
    if (_installationKey.empty()) _installationKey = StoredRandomHex(_directory, kKeyFile, key.size());
    // The stored text has two digits for each byte of the key, so decoding fills it completely.
    sodium_hex2bin(key.data(), key.size(), _installationKey.data(), _installationKey.size(), nullptr, nullptr, nullptr);
    return key;
}

// Brings the loading forward, so that damaged or unreadable files are noted early. A file that
// does not exist yet is not made here.
void Device::ReadKeptFiles() {
    if (_directory.Exists(kIdFile)) Id();
    if (_directory.Exists(kKeyFile)) InstallationKey();
}

bool Device::CanReach(std::string_view host) const {
    // The override wins over everything, this machine's own address included.
    if (reachabilityOverride) return *reachabilityOverride;
    return IsThisMachine(std::string(host)) || HasNetwork();
}

}  // namespace mg::inline engine

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mg::inline engine {

class DataDirectory;

enum class SystemLanguage {
    Unknown,
    English,
    Russian,
    Belarusian,
    Ukrainian,
    German,
    French,
    Italian,
    Portuguese,
    Spanish
};

// The language of a locale's name, such as "pt_BR.UTF-8".
SystemLanguage LanguageOfLocale(std::string_view locale);

// What the game knows about the machine and about this installation. A test may change the public fields.
class Device {
public:
    using Key = std::array<uint8_t, 32>;

    static Device& Current();

    Device();
    explicit Device(DataDirectory& directory);

    // Random, made at first use, and kept beside the preferences so that clearing those leaves it.
    const std::string& Id();
    // A secret for encrypting stored values, made and kept like the id and unrelated to it.
    Key InstallationKey();
    // Reads the id and the key where their files are there, so that one that may not be read is known at once.
    void ReadKeptFiles();

    // Whether the machine has a network that could lead to the host. It always has one to itself.
    bool CanReach(std::string_view host) const;

    SystemLanguage language;
    std::string operatingSystem;
    std::string model;
    int memoryMegabytes;
    // If set, the answer of CanReach for every host.
    std::optional<bool> reachabilityOverride;

private:
    DataDirectory& _directory;
    std::string _id;
    std::string _installationKey;
};

}  // namespace mg::inline engine

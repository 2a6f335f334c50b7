#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "protocol/table/card_model.hpp"

namespace mg::server {

// JSON that is not what it should be. The message names the file and the way to the value.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value in a JSON document that knows where it is. Every read is checked, and throws a DataError that says where.
class DataNode {
public:
    static constexpr int kLargest = 1'000'000'000;

    static DataNode Load(const std::filesystem::path& file);
    static DataNode Parse(std::string_view text, std::string name);

    bool Has(std::string_view key) const;
    bool IsList() const;
    DataNode operator[](std::string_view key) const;
    std::vector<DataNode> Items() const;
    std::vector<std::string> Keys() const;

    std::string Text() const;
    int Number(int least = 0, int most = kLargest) const;
    bool Flag() const;

    template <class E>
    E Enum() const {
        if (const auto value = protocol::ParseEnum<E>(Text())) return *value;
        Fail("unknown name \"" + Text() + '"');
    }

    // For keys that may be left out.
    std::vector<DataNode> ItemsOf(std::string_view key) const;
    std::string TextOr(std::string_view key, std::string fallback = {}) const;
    int NumberOr(std::string_view key, int fallback = 0) const;
    bool FlagOr(std::string_view key) const;

    [[noreturn]] void Fail(std::string_view why) const;

private:
    DataNode(std::shared_ptr<const nlohmann::json> value, std::string path);

    std::shared_ptr<const nlohmann::json> _value;  // keeps the whole document alive
    std::string _path;
};

}  // namespace mg::server

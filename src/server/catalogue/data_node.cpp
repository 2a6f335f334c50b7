/*
 * Wraps a parsed JSON document in nodes that pair one value with the path that led to it. Load
 * reads a file and hands its text to Parse, which makes the root; operator[] and Items step down
 * from there, and each child shares ownership of the whole document and extends the path. The
 * typed reads check the value's type before they convert it, and a failed check goes through Fail,
 * which puts the path before the reason.
 */
#include "server/catalogue/data_node.hpp"

#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace mg::server {

DataNode::DataNode(std::shared_ptr<const nlohmann::json> value, std::string path)
    : _value(std::move(value)), _path(std::move(path)) {}

DataNode DataNode::Load(const std::filesystem::path& file) {
    std::ifstream stream(file);
    // On some platforms a stream opens on a directory without an error, so the stream's state
    // alone would not refuse one.
    if (!std::filesystem::is_regular_file(file) || !stream) throw DataError(file.string() + ": cannot be read");
    return Parse(std::string(std::istreambuf_iterator<char>(stream), {}), file.string());
}

DataNode DataNode::Parse(std::string_view text, std::string name) {
    try {
        return {std::make_shared<const nlohmann::json>(nlohmann::json::parse(text)), name + ':'};
    } catch (const nlohmann::json::exception& error) {
        throw DataError(fmt::format("{}: {}", name, error.what()));
    }
}

bool DataNode::Has(std::string_view key) const {
    // A value that is not an object contains no key, so this gives false for it instead of
    // throwing.
    return _value->contains(key);
}

bool DataNode::IsList() const {
    return _value->is_array();
}

DataNode DataNode::operator[](std::string_view key) const {
    if (!Has(key)) Fail(fmt::format("\"{}\" is missing", key));
    // The child's pointer aims at the inner value but shares ownership of the root, so it outlives
    // the node it came from.
    return {{_value, &_value->at(key)}, fmt::format("{}/{}", _path, key)};
}

std::vector<DataNode> DataNode::Items() const {
    if (!IsList()) Fail("must be a list");
    std::vector<DataNode> items;
    for (const nlohmann::json& item : *_value) {
        const bool named = item.contains("name") && item["name"].is_string();
        // An item without a text "name" is called by its index, which equals the count pushed so
        // far: the third is "/2".
        const std::string step = named ? item["name"].get<std::string>() : std::to_string(items.size());
        items.push_back({{_value, &item}, fmt::format("{}/{}", _path, step)});
    }
    return items;
}

std::vector<std::string> DataNode::Keys() const {
    if (!_value->is_object()) Fail("must be an object");
    std::vector<std::string> keys;
    for (const auto& member : _value->items()) keys.push_back(member.key());
    return keys;
}

std::string DataNode::Text() const {
    if (!_value->is_string()) Fail("must be a text");
    return _value->get<std::string>();
}

int DataNode::Number(int least, int most) const {
    // Compares as double so that an integer too big for int, such as 5000000000, is refused before
    // get<int> could narrow it; 3.0 is refused as well, being stored as a float.
    if (!_value->is_number_integer() || _value->get<double>() < least || _value->get<double>() > most) {
        Fail(fmt::format("must be a whole number from {} to {}", least, most));
    }
    return _value->get<int>();
}

bool DataNode::Flag() const {
    if (!_value->is_boolean()) Fail("must be true or false");
    return _value->get<bool>();
}

std::vector<DataNode> DataNode::ItemsOf(std::string_view key) const {
    // Only an absent key gives the empty list; a key that is there with another kind of value,
    // null included, still throws.
    return Has(key) ? (*this)[key].Items() : std::vector<DataNode>{};
}

std::string DataNode::TextOr(std::string_view key, std::string fallback) const {
    return Has(key) ? (*this)[key].Text() : std::move(fallback);
}

int DataNode::NumberOr(std::string_view key, int fallback) const {
    return Has(key) ? (*this)[key].Number() : fallback;
}

bool DataNode::FlagOr(std::string_view key) const {
    return Has(key) && (*this)[key].Flag();
}

void DataNode::Fail(std::string_view why) const {
    throw DataError(fmt::format("{}: {}", _path, why));
}

}  // namespace mg::server

/*
 * Reads the product catalogue from JSON and works out the id under which the module's store sells
 * each product. StoreName links the two: its names are what the catalogue's store ids are matched
 * against. Malformed catalogues end in an AssetError that names the file.
 */
#include "engine/sdk/store_sdk.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_files.hpp"

namespace mg::inline engine {
namespace {

constexpr std::string_view kDefaultCatalog = "config/products.json";

ProductType ParseProductType(const std::string& name, std::string_view fileName) {
    // The spelling must match exactly. Only an absent type falls back to Consumable, in Parse; an
    // unknown one throws.
    if (name == "Consumable") return ProductType::Consumable;
    if (name == "NonConsumable") return ProductType::NonConsumable;
    if (name == "Subscription") return ProductType::Subscription;
    throw AssetError(fmt::format("{}: unknown product type \"{}\"", fileName, name));
}

}  // namespace

ProductCatalog ProductCatalog::LoadDefaultCatalog() {
    return Parse(ReadAsset(kDefaultCatalog), kDefaultCatalog);
}

ProductCatalog ProductCatalog::Parse(std::string_view json, std::string_view fileName) {
    try {
        const auto document = nlohmann::json::parse(json);
        ProductCatalog catalog;
        for (const auto& product : document.at("products")) {
            // Only the id is required, and at() throws without it. The outer catch turns JSON
            // errors into an AssetError, while the one from ParseProductType passes through as it
            // is.
            ProductCatalogItem item{.id = product.at("id").get<std::string>(),
                                    .type = ParseProductType(product.value("type", "Consumable"), fileName),
                                    .price = product.value("price", ""),
                                    .currency = product.value("currency", "")};
            const auto storeIds = product.value("storeIds", nlohmann::json::object());
            for (const auto& [store, id] : storeIds.items()) {
                item.allStoreIDs.push_back({store, id.get<std::string>()});
            }
            catalog.allProducts.push_back(std::move(item));
        }
        return catalog;
    } catch (const nlohmann::json::exception& error) {
        throw AssetError(fmt::format("{}: {}", fileName, error.what()));
    }
}

std::string_view StoreName(AppStore store) {
    switch (store) {
        case AppStore::GooglePlay:
            return "GooglePlay";
        case AppStore::AppleAppStore:
            return "AppleAppStore";
        case AppStore::MacAppStore:
            return "MacAppStore";
        case AppStore::WindowsStore:
            // This name differs from the enumerator, and a catalogue has to use "WinRT" for its id
            // to be found.
            return "WinRT";
        case AppStore::NotSpecified:
            break;
    }
    return "NotSpecified";
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type) {
    _products.push_back({.id = id, .storeSpecificId = id, .type = type});
    return *this;
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type,
                                                       const std::vector<ProductCatalogItem::StoreId>& storeIDs) {
    std::string storeSpecificId = id;
    for (const auto& storeId : storeIDs) {
        // The module's store is read now, so it must be set before products are added. With
        // GooglePlay set, an entry of that name replaces the plain id; without a match the plain
        // id stays, and of several matches the last one counts.
        if (storeId.store == StoreName(_module->appStore)) storeSpecificId = storeId.id;
    }
    _products.push_back({.id = std::move(id), .storeSpecificId = std::move(storeSpecificId), .type = type});
    return *this;
}

const ProductCatalogItem* ConfigurationBuilder::CatalogItem(std::string_view id) const {
    for (const auto& item : _catalog.allProducts) {
        // Points into the builder's own catalogue, so SetCatalog makes earlier results invalid.
        if (item.id == id) return &item;
    }
    return nullptr;
}

}  // namespace mg::inline engine

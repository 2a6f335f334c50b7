// Typed access to the store in which the settings are kept.
#pragma once

#include <string>
#include <string_view>

#include "app/services/all_services.hpp"

namespace mg::app {

// Every Set saves the store at once; a deletion is saved with the next one.
class IPersistentStorageService : public IService {
public:
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void ClearValue(std::string_view key) = 0;
    virtual void ClearAll() = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual int GetInt(std::string_view key, int fallback) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual float GetFloat(std::string_view key, float fallback) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;

    // A switch is the int 1 or 0, and only 1 reads as true.
    bool GetBool(std::string_view key, bool fallback) const { return GetInt(key, fallback) == 1; }
    void SetBool(std::string_view key, bool value) { SetInt(key, value); }
};

class PreferenceStorageService : public IPersistentStorageService {
public:
    bool HasKey(std::string_view key) const override;
    void ClearValue(std::string_view key) override;
    void ClearAll() override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int fallback) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float fallback) const override;
    void SetFloat(std::string_view key, float value) override;
};

}  // namespace mg::app

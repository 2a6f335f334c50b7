// The steps of start-up, and the service that starts them all and waits for them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace mg::app {

// The lower starts first.
enum class BootstrapInitializePriority {
    GameRunner,
    EngineServices,
    PushNotificationsPermission,
    CrashAnalyticsSdk,
    AdsSdk,
    AssetSystem,
    Attribution,
};

class IBootstrapInitializer {
public:
    virtual ~IBootstrapInitializer() = default;
    virtual std::string Name() const = 0;
    virtual int Priority() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
};

// Has finished when its routine has. One that fails is logged, and counts as finished too.
class SimpleBootstrapInitializer : public Component, public IBootstrapInitializer {
public:
    std::string Name() const override { return Object().name; }
    int Priority() const override { return int(InitPriority()); }
    bool IsInitialized() const override { return _isInitialized; }
    void Initialize() override;

protected:
    virtual BootstrapInitializePriority InitPriority() const = 0;
    virtual Routine InitAsync() = 0;

    void InitializationDone() { _isInitialized = true; }
    void RegisterAsResident();

private:
    bool _isInitialized = false;
};

class BootstrapInitializeService {
public:
    static constexpr std::chrono::milliseconds InitProgressPollingDelayInMillis{50};
    // After this, the game starts without whoever has not reported.
    static constexpr double kTimeoutSeconds = 10;

    explicit BootstrapInitializeService(const std::vector<IBootstrapInitializer*>& bootstrapInitializers)
        : _bootstrapInitializers(bootstrapInitializers.begin(), bootstrapInitializers.end()) {}

    // Starts them all inside this call. The wait that follows does not need this object.
    void Init(std::function<void()> onComplete) const;

private:
    std::vector<Handle<IBootstrapInitializer>> _bootstrapInitializers;
};

}  // namespace mg::app

#include "battle/engine/headless/scripted_table.hpp"

#include "engine/assets/asset_files.hpp"
#include "engine/assets/template.hpp"
#include "engine/scene/world.hpp"
#include "net/hub/app_service.hpp"
#include "net/hub/network_service.hpp"
#include "net/hub/service_factories.hpp"
#include "net/socket/connection.hpp"
#include "net/socket/web_socket.hpp"
#include "protocol/codec/proto_helper.hpp"
#include "protocol/net/connection.hpp"

namespace mg::battle {

using protocol::ProtoHelper::Deserialize;
using protocol::ProtoHelper::Serialize;
using Envelope = net::Connection::Envelope;

constexpr int kFramesASecond = 60;
constexpr int kServiceId = table::GameServiceMessage::kServiceId;

class ScriptedTable::Wire final : public net::WebSocketClient, public Tracked {
public:
    std::unique_ptr<net::WebSocket> Open(const app::Uri&, const net::SocketOptions&,
                                         net::SocketCallbacks callbacks) override {
        _client = std::move(callbacks);
        _client.opened();
        return std::make_unique<End>(*this);
    }
    std::vector<net::SocketStatus> Sockets() const override { return {}; }

    template <class Container>
    void Push(const Container& container) {
        ++inFlight;
        _client.received(Serialize(Envelope{.serviceId = Container::kServiceId, .messageData = Serialize(container)}));
    }

    std::deque<table::GameServiceMessage> requests;
    int inFlight = 0;

private:
    struct End final : net::WebSocket {
        explicit End(Wire& wire) : wire(wire) {}

        void Send(std::string frame) override {
            const auto envelope = Deserialize<Envelope>(frame);
            if (envelope.serviceId != kServiceId) return;
            wire.requests.push_back(Deserialize<table::GameServiceMessage>(*envelope.messageData));
        }
        void Close() override {}

        Wire& wire;
    };

    net::SocketCallbacks _client;
};

ScriptedTable::ScriptedTable() : _wire(std::make_shared<Wire>()) {
    World& world = World::Current();
    world.Provide<net::WebSocketClient>(_wire);
    world.Local<net::ServiceFactories>().all = {net::FactoryOf<net::NetworkService>(), net::FactoryOf<GameService>()};
    const Template hub("stand_ins/Hub");
    DefineAsset(hub.File(), R"(<Object><Connection/><AppService connection="."/></Object>)");
    hub.Instantiate<net::Connection>().MessageReceived.Subscribe(_wire.get(),
                                                                 [wire = _wire.get()] { --wire->inFlight; });

    _wire->Push(protocol::Wrap(protocol::connection::AvailableServicesResponse{.serviceId = {kServiceId}}));
    StepUntil([this] { return IsDelivered(); });
}

table::ComeUpSpectatorResponse ScriptedTable::ComeUp(const GameState& state, int seat) {
    const Parameter gameType{.name = "gameType",
                             .value = protocol::parameter::TypeValue{.strVal = "ARENA"},
                             .type = protocol::parameter::ParamType::STRING};
    return {.result = table::OperationResult{table::ResultCode::OK},
            .table = TableInfo{.tableId = kTableId,
                               .tableProfile = table::Profile{.gameType = gameType},
                               .places = {{1, table::PlayerInfo{1, "One"}}, {2, table::PlayerInfo{2, "Two"}}},
                               .playerOnPlace = seat},
            .gameState = GameStateInfo{.partyState = Serialize(state), .partyId = kPartyId}};
}

GameService& ScriptedTable::Service() const {
    return net::Service<GameService>();
}

void ScriptedTable::Push(const table::GameServiceMessage& container) {
    _wire->Push(container);
}

void ScriptedTable::PushEvent(GameEvent event) {
    event.tableId = kTableId;
    Push(std::move(event));
}

void ScriptedTable::PushMove(const GameMove& move) {
    PushEvent({.eventType = GameEvent::EventType::GAME_MOVE, .gameMoveData = Serialize(move)});
}

bool ScriptedTable::IsDelivered() const {
    return _wire->inFlight == 0;
}

std::deque<table::GameServiceMessage>& ScriptedTable::Requests() const {
    return _wire->requests;
}

void ScriptedTable::Step(int frames) {
    while (frames-- > 0) World::Current().Step(1.0 / kFramesASecond);
}

void ScriptedTable::StepUntil(const std::function<bool()>& condition) {
    for (int frame = 0; !condition(); ++frame) {
        if (frame > 60 * kFramesASecond) throw std::runtime_error("The battle has stalled");
        Step();
    }
}

}  // namespace mg::battle

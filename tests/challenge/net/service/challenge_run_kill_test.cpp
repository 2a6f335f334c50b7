// A run that the game was killed in the middle of, after a deck change and a won checkpoint: the game that starts
// again on the same data rebuilds the very run that the server holds.
#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "drive/driver.hpp"
#include "engine/device/log.hpp"
#include "server/catalogue/content.hpp"
#include "server/frame/call.hpp"
#include "server/local_server.hpp"
#include "server/player/challenge_run.hpp"

namespace mg::challenge {
namespace {

// The whole game under the driver in a process of its own, told one command at a time, until it is killed.
class GameProcess {
public:
    explicit GameProcess(const std::filesystem::path& dataDirectory) {
        std::vector<std::string> arguments{MG_DRIVE, "--data-dir", dataDirectory.string()};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);

        int commands[2], answers[2];
        if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipes to the game");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, commands[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, answers[1], STDOUT_FILENO);
        // The game's log only when asked for, as in the tests that run it in their own process.
        if (!std::getenv("MG_LOG")) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        setenv("LANGUAGE", "en_US", 1);
        const int failed = posix_spawn(&_process, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(commands[0]);
        close(answers[1]);
        _commands = fdopen(commands[1], "w");
        _answers = fdopen(answers[0], "r");
        if (failed != 0) throw std::runtime_error(fmt::format("{} did not start", MG_DRIVE));
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() {
        Kill();
        std::fclose(_commands);
        std::fclose(_answers);
    }

    // Runs the commands, one a line, each once the one before has answered "ok". An error, or an end of the answers,
    // throws.
    void Do(std::string_view commands) {
        for (std::size_t start = 0; start < commands.size();) {
            const std::size_t end = std::min(commands.find('\n', start), commands.size());
            const std::string_view command = commands.substr(start, end - start);
            start = end + 1;
            fmt::print(_commands, "{}\n", command);
            std::fflush(_commands);
            for (std::string line = ReadLine(); line != "ok"; line = ReadLine()) {
                if (line.starts_with("error:")) throw std::runtime_error(fmt::format("{}: {}", command, line));
            }
        }
    }

    // As the system kills a program: nothing of the game's own runs on the way out. Whether it died of the kill.
    bool Kill() {
        if (_process == 0) return false;
        kill(_process, SIGKILL);
        int status = 0;
        waitpid(std::exchange(_process, 0), &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    std::string ReadLine() {
        std::string line;
        for (int c = std::fgetc(_answers); c != '\n'; c = std::fgetc(_answers)) {
            if (c == EOF) throw std::runtime_error("the game ended: " + line);
            line.push_back(char(c));
        }
        return line;
    }

    pid_t _process = 0;
    std::FILE* _commands = nullptr;
    std::FILE* _answers = nullptr;
};

struct ScratchDirectory {
    ScratchDirectory() {
        std::string name = std::filesystem::temp_directory_path() / "marrowgate-kill-XXXXXX";
        if (!mkdtemp(name.data())) throw std::runtime_error("no scratch directory");
        path = name;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// One line a card, the deck's places and the run's figures, in an order of their own, so that the client's view and
// the server's can be compared line by line.
using Lines = std::vector<std::string>;

std::string RunLine(bool running, int difficulty, int checkpoint, int coins) {
    return fmt::format("run running={} difficulty={} checkpoint={} coins={}", running, difficulty, checkpoint, coins);
}
std::string UnitLine(const std::string& name, int health, int maxHealth, int healthBuff, int attackBuff, int place) {
    return fmt::format("unit {} {}/{} buffs +{} +{} place {}", name, health, maxHealth, healthBuff, attackBuff, place);
}
std::string SpellLine(const std::string& name, bool usable, int place) {
    return fmt::format("spell {} {} place {}", name, usable ? "usable" : "spent", place);
}

Lines Sorted(Lines lines) {
    std::ranges::sort(lines);
    return lines;
}

// What the client has rebuilt: the player's own cards, with the places that its deck gives them.
Lines Shown(const IChallengeState& state) {
    Lines lines{RunLine(state.IsRunning(), state.Difficulty(), state.CurrentCheckpoint(), state.Coins())};
    if (const auto& hero = state.UserDeck().Hero()) lines.push_back("hero " + hero->Name);
    const auto placeIn = [](const ChallengeCards& deck, const ChallengeCardDataPtr& card) {
        return std::ranges::find(deck, card) == deck.end() ? 0 : card->PlaceOrIndexInDeck;
    };
    for (const auto& unit : state.UserUnits()) {
        if (!unit->IsHumanOwned) continue;
        lines.push_back(UnitLine(unit->Name, unit->Health, unit->MaxHealth, unit->MaxHealthBuff, unit->AttackBuff,
                                 placeIn(state.UserDeck().Units(), unit)));
    }
    for (const auto& spell : state.UserSpells()) {
        if (!spell->IsHumanOwned) continue;
        lines.push_back(SpellLine(spell->Name, spell->IsAlive(), placeIn(state.UserDeck().Spells(), spell)));
    }
    return Sorted(std::move(lines));
}

// What the server holds of the same.
Lines Held(server::Call& call) {
    const server::ChallengeRecord& record = server::ChallengeOf(call);
    const server::Player& player = call.Me();
    Lines lines{RunLine(record.running, record.difficulty, record.checkpoint, record.coins)};
    if (!record.deck.hero.empty()) lines.push_back("hero " + record.deck.hero);
    const auto placeIn = [](const auto& places, const std::string& name) {
        const auto found = std::ranges::find(places, name);
        return found == places.end() ? 0 : int(found - places.begin()) + 1;
    };
    for (const auto& [name, owned] : player.cards) {
        const server::ChallengeCardRecord state = server::StateOf(record, name);
        if (const auto* unit = call.content.catalogue.FindUnit(name)) {
            lines.push_back(UnitLine(name, server::HealthInRun(*unit, owned.level, state),
                                     server::MaxHealthInRun(*unit, owned.level, state), state.healthBuff,
                                     state.attackBuff, placeIn(record.deck.units, name)));
        } else if (call.content.catalogue.FindSpell(name)) {
            lines.push_back(SpellLine(name, !state.out, placeIn(record.deck.spells, name)));
        }
    }
    return Sorted(std::move(lines));
}

TEST(ChallengeRunKilled, AfterADeckChangeAndAFightTheGameStartedAgainRebuildsTheRunThatTheServerHolds) {
    const ScratchDirectory data;
    {
        // Two wounded units, a fallen one and a spent spell give the run marks of its own to lose; the wounded two
        // change places, the fight sends the deck before it starts, and the game dies on the battle's result.
        GameProcess game(data.path);
        game.Do(R"(server skip-intro
await-window AcceptAgreement
tap Accept
await-window Lobby
server challenge wounded
restart
await-window Lobby
tap LobbyWindow/Challenge
await-window ChallengeLobby
wait 1
tap Slot1
await-window Challenge
wait 1
expect Player/Units/Unit2/Content/unit_preview/Card/Health/Value "24 / 48"
drag Player/Units/Unit1 Player/Units/Unit2
expect Player/Units/Unit1/Content/unit_preview/Card/Health/Value "24 / 48"
tap Fight
await-window Battle
wait 2
server win
await-window ChallengeBattleResult)");
        ASSERT_TRUE(game.Kill());
    }

    SetLogEcho(std::getenv("MG_LOG") != nullptr);
    drive::Driver driver(client::Options{.dataDirectory = data.path});
    driver.Run("server skip-intro");
    driver.Run("find-lobby");
    driver.Await(
        [] {
            auto* service = ChallengeService();
            return service && service->ChallengeState() && service->ChallengeState()->IsInitialized();
        },
        "the run's description");
    driver.Wait(1);

    Lines held;
    driver.ArrangeOnServer([&](server::Call& call) {
        held = Held(call);
        EXPECT_EQ(server::ChallengeOf(call).checkpoint, 2) << "the won checkpoint reached the server before the kill";
    });
    EXPECT_EQ(Shown(*ChallengeService()->ChallengeState()), held);

    // And the builder shows the deck as the player left it.
    for (const char* command :
         {"tap LobbyWindow/Challenge", "await-window ChallengeLobby", "wait 1", "tap Slot2", "await-window Challenge",
          "wait 1", "expect Player/Units/Unit1/Content/unit_preview/Card/Health/Value \"24 / 48\""}) {
        driver.Run(command);
    }
    driver.Finish();
}

}  // namespace
}  // namespace mg::challenge

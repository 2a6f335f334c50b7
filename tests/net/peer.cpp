/*
 * Starts peer.py as a child process and reads from its output the port that Address then puts into
 * addresses. Destruction kills the child and reaps it.
 */
#include "net/peer.hpp"

#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "source_directory.hpp"

namespace mg::net {

Peer::Peer(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(),
                     {"/usr/bin/python3", (test::SourceDirectory() / "tests/net/peer.py").string(), MG_DESCRIPTORS});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The channel is the peer's input too, so the peer ends even if the test crashes.
    int ends[2];
    // Close-on-exec keeps our end out of the child, which would otherwise hold its own input open;
    // the copies made by dup2 do not carry the flag.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error("no channel to the peer");
    _channel = ends[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO}) posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
    posix_spawn(&_process, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy still open, the read below would wait forever if the child died before
    // printing its port.
    close(ends[1]);

    for (char digit = 0; read(_channel, &digit, 1) == 1 && digit != '\n';) _port = _port * 10 + (digit - '0');
    if (_port == 0) throw std::runtime_error("peer.py did not start");
}

Peer::~Peer() {
    kill(_process, SIGKILL);
    waitpid(_process, nullptr, 0);
    close(_channel);
}

std::string Peer::Address(std::string_view path, std::string_view origin) const {
    return fmt::format("{}:{}{}", origin, _port, path);
}

}  // namespace mg::net

/*
 * Runs all socket work on one thread, so the connections need no locks. Calls from other threads
 * are posted to that thread and look the connection up by its id there. Each accepted socket
 * becomes a Link, which reads the HTTP request, turns it away or upgrades it, and then reads
 * frames in a loop while it writes queued ones in order. Whatever goes wrong on a connection leads
 * to Link::End, which reports the close once.
 */
#include "server/socket/listener.hpp"

#include <fmt/format.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <map>
#include <thread>

namespace mg::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;

// For the opening and the closing handshake.
constexpr std::chrono::seconds kPatience{10};
// Accepting fails when the process is out of descriptors, and would fail again at once.
constexpr std::chrono::milliseconds kAcceptPause{100};

// One connection. Its pending operations keep it alive.
class Link : public std::enable_shared_from_this<Link> {
public:
    // The callbacks are only referred to; they belong to the listener and must outlive the link.
    Link(LinkId id, tcp::socket socket, const Listener::Callbacks& callbacks)
        : _id(id), _callbacks(callbacks), _stream(std::move(socket)), _deadline(_stream.get_executor()) {}

    // Apart from the constructor because shared_from_this works only once a shared_ptr owns the
    // link.
    void Start() {
        ErrorCode ignored;
        Socket().set_option(tcp::no_delay(true), ignored);
        SetDeadline();
        // The request is read separately from the WebSocket upgrade, so that OnRequest can look at
        // it first.
        http::async_read(Socket(), _inbox, _request, Then(&Link::OnRequest));
    }

    void Send(std::string frame) {
        if (_ended || _closing) return;
        // The frame stays in the queue while it is written, since the write only borrows its
        // bytes. Adding to the end of a deque does not move the elements already there.
        _outbox.push_back(std::move(frame));
        WriteNext();
    }

    void Close() {
        // A second call does nothing. Frames queued before the first still go out ahead of the
        // closing handshake, and the one deadline covers both.
        if (_ended || std::exchange(_closing, true)) return;
        SetDeadline();
        WriteNext();
    }

private:
    // One handler type for every operation, because each further one instantiates the library's machinery again.
    struct Handler {
        std::shared_ptr<Link> link;
        void (Link::*next)();

        void operator()(ErrorCode error, const auto&...) const {
            // An operation may have succeeded just before the link ended, so the flag is checked
            // as well as the error.
            if (error || link->_ended) return link->End();
            (*link.*next)();
        }
    };

    Handler Then(void (Link::*next)()) { return {shared_from_this(), next}; }
    tcp::socket& Socket() { return _stream.next_layer(); }

    void SetDeadline() {
        // Setting a new time cancels an earlier wait, whose handler then gets an error and does
        // nothing.
        _deadline.expires_after(kPatience);
        _deadline.async_wait([self = shared_from_this()](ErrorCode cancelled) {
            if (!cancelled) self->End();
        });
    }

    void OnRequest() {
        // Any web page can make a browser connect to this computer. The browser then names the page; the game never
        // does.
        if (_request.count(http::field::origin)) return TurnAway("403 Forbidden");
        if (_request.target() != "/ws") return TurnAway("404 Not Found");
        // The buffer served the HTTP request and takes frames from here on.
        _inbox.clear();
        _stream.binary(true);
        // Each message goes out as a single frame.
        _stream.auto_fragment(false);
        _stream.read_message_max(Listener::kLargestFrame);
        _stream.async_accept(_request, Then(&Link::OnOpen));
    }

    // One short line fits an unused socket's buffer, so this does not block.
    void TurnAway(std::string_view status) {
        const std::string answer = fmt::format("HTTP/1.1 {}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", status);
        ErrorCode ignored;
        Socket().send(asio::buffer(answer), 0, ignored);
        End();
    }

    void OnOpen() {
        // Set together with the opened callback, so that End reports closed only for links that
        // were reported open.
        _open = true;
        // An open connection may stay silent for as long as it likes.
        _deadline.cancel();
        ErrorCode ignored;
        _callbacks.opened(_id, Socket().remote_endpoint(ignored).port());
        _stream.async_read(_inbox, Then(&Link::OnRead));
    }

    void OnRead() {
        if (_stream.got_binary()) {
            _callbacks.received(_id, std::string(static_cast<const char*>(_inbox.data().data()), _inbox.size()));
        } else {
            Close();
        }
        // The next read appends to the buffer, so the old message has to go first.
        _inbox.clear();
        _stream.async_read(_inbox, Then(&Link::OnRead));
    }

    // The stream allows one write at a time, and _writing guards that. It stays set once the
    // closing handshake starts, so nothing is written after it. With two frames queued at Close,
    // both are written, and only the empty queue leads to async_close.
    void WriteNext() {
        if (_writing) return;
        _writing = _closing || !_outbox.empty();
        if (!_outbox.empty()) {
            _stream.async_write(asio::buffer(_outbox.front()), Then(&Link::OnWritten));
        } else if (_closing) {
            _stream.async_close(websocket::close_code::normal, Then(&Link::End));
        }
    }

    void OnWritten() {
        _outbox.pop_front();
        _writing = false;
        WriteNext();
    }

    // Closing the socket makes the pending operations finish with an error; each comes back here,
    // finds the flag set and lets go of the link.
    void End() {
        if (std::exchange(_ended, true)) return;
        ErrorCode ignored;
        _deadline.cancel();
        Socket().close(ignored);
        if (_open) _callbacks.closed(_id);
    }

    LinkId _id;
    const Listener::Callbacks& _callbacks;
    // The false leaves out the support for compressed messages.
    websocket::stream<tcp::socket, false> _stream;
    asio::steady_timer _deadline;
    http::request<http::empty_body> _request;
    beast::flat_buffer _inbox;
    std::deque<std::string> _outbox;
    bool _open = false;
    bool _writing = false;
    bool _closing = false;
    bool _ended = false;
};

class LoopbackListener final : public Listener {
public:
    // The acceptor throws if the port is taken, before there is a thread to join. The first accept
    // is queued before the thread starts, or run() would find no work and return.
    LoopbackListener(std::uint16_t port, Callbacks callbacks)
        : _callbacks(std::move(callbacks)),
          _acceptor(_io, {asio::ip::address_v4::loopback(), port}),
          _port(_acceptor.local_endpoint().port()) {
        Accept();
        _thread = std::thread([this] { _io.run(); });
    }

    // Handlers that are still waiting never run after the stop, so connections open at that moment
    // get no closed callback. The listener's own thread must not destroy it, as it cannot join
    // itself.
    ~LoopbackListener() override {
        _io.stop();
        _thread.join();
    }

    std::uint16_t Port() const override { return _port; }

    // The id is looked up when the posted work runs; a frame for a link that is gone by then is
    // dropped.
    void Send(LinkId id, std::string frame) override {
        asio::post(_io, [this, id, frame = std::move(frame)]() mutable {
            if (const auto link = Find(id)) link->Send(std::move(frame));
        });
    }

    void Close(LinkId id) override {
        asio::post(_io, [this, id] {
            if (const auto link = Find(id)) link->Close();
        });
    }

    void WakeAfter(std::chrono::milliseconds delay) override {
        asio::post(_io, [this, delay] {
            // This cancels the wait that is pending, and its handler then sees the error and does
            // not call woken.
            _wake.expires_after(delay);
            _wake.async_wait([this](ErrorCode cancelled) {
                if (!cancelled) _callbacks.woken();
            });
        });
    }

private:
    std::shared_ptr<Link> Find(LinkId id) const {
        const auto found = _links.find(id);
        return found != _links.end() ? found->second.lock() : nullptr;
    }

    void Accept() {
        _acceptor.async_accept([this](ErrorCode error, tcp::socket socket) {
            if (error) {
                _retry.expires_after(kAcceptPause);
                return _retry.async_wait([this](ErrorCode) { Accept(); });
            }
            // Links that have gone leave their entries behind, and each new connection sweeps them
            // out.
            std::erase_if(_links, [](const auto& each) { return each.second.expired(); });
            const auto link = std::make_shared<Link>(++_lastId, std::move(socket), _callbacks);
            _links[_lastId] = link;
            link->Start();
            Accept();
        });
    }

    // Declared before the context, so destroyed after it: the links held by pending handlers go
    // while the callbacks still exist.
    Callbacks _callbacks;
    asio::io_context _io{1};
    tcp::acceptor _acceptor;
    // Read back from the acceptor, since port 0 lets the system choose.
    std::uint16_t _port;
    asio::steady_timer _wake{_io};
    asio::steady_timer _retry{_io};
    // Weak, because the pending operations own a link and the map only finds it.
    std::map<LinkId, std::weak_ptr<Link>> _links;
    LinkId _lastId = 0;
    std::thread _thread;
};

}  // namespace

std::unique_ptr<Listener> Listener::Open(std::uint16_t port, Callbacks callbacks) try {
    return std::make_unique<LoopbackListener>(port, std::move(callbacks));
} catch (const boost::system::system_error& error) {
    throw std::runtime_error(fmt::format("cannot listen on port {}: {}", port, error.code().message()));
}

}  // namespace mg::server

/*
 * Runs all sockets of a client on one thread with its own io_context. The frame loop's handle
 * posts its calls there, where a Session goes through resolving, connecting, securing and
 * upgrading, and then reads and writes side by side. Callbacks are called on that socket thread,
 * so the receiver has to move them to its own. Each session finishes through End, which reports
 * closed or failed once and takes its entry off the status board.
 */
#include "net/socket/web_socket.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/device/log.hpp"

namespace mg::net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;
using State = SocketStatus::State;
using TlsStream = asio::ssl::stream<tcp::socket>;

// How long a peer may take over the closing handshake.
constexpr std::chrono::milliseconds kCloseGrace{500};
// What is kept of a frame that is skipped: enough for the envelope's header and the first key of what it carries.
constexpr std::size_t kHeadOfSkippedFrame = 32;

// The value of the Host header.
std::string AuthorityOf(const app::Uri& address) {
    // A host with a colon is an IPv6 address and needs brackets. A secure ::1 on port 443 gives
    // [::1], and on port 8443 gives [::1]:8443.
    const std::string host =
        address.Host().find(':') == std::string::npos ? address.Host() : "[" + address.Host() + "]";
    return address.Port() == (address.Secure() ? 443 : 80) ? host : fmt::format("{}:{}", host, address.Port());
}

// The status of every live socket: the only state that both threads touch.
class StatusBoard {
public:
    // Ids count up and are not reused, so a late update for a removed socket finds nothing instead
    // of another socket's entry.
    int Add(const std::string& address) {
        const std::lock_guard lock(_mutex);
        _sockets[_nextId].address = address;
        return _nextId++;
    }

    // The change runs under the lock, so it must not call the board again.
    void Update(int id, const std::function<void(SocketStatus&)>& change) {
        const std::lock_guard lock(_mutex);
        if (const auto found = _sockets.find(id); found != _sockets.end()) change(found->second);
    }

    void Remove(int id) {
        const std::lock_guard lock(_mutex);
        _sockets.erase(id);
        _removed.notify_all();
    }

    std::vector<SocketStatus> All() const {
        const std::lock_guard lock(_mutex);
        std::vector<SocketStatus> all;
        for (const auto& [id, status] : _sockets) all.push_back(status);
        return all;
    }

    // The wait releases the mutex, which lets the socket thread remove entries meanwhile. It
    // returns after the given time even if some are left.
    void AwaitEmpty(std::chrono::milliseconds patience) {
        std::unique_lock lock(_mutex);
        _removed.wait_for(lock, patience, [this] { return _sockets.empty(); });
    }

private:
    mutable std::mutex _mutex;
    std::condition_variable _removed;
    std::map<int, SocketStatus> _sockets;
    int _nextId = 0;
};

// One socket's life, all of it on the socket thread. Its pending operations keep it alive.
class Session : public std::enable_shared_from_this<Session> {
public:
    // One handler type for every operation, because each further one instantiates the library's machinery again.
    struct Handler {
        // This reference is what keeps a session alive while an operation is pending.
        std::shared_ptr<Session> session;
        void (Session::*next)();

        // The extra arguments, such as a byte count or the connected endpoint, are swallowed so
        // that one type fits each operation.
        void operator()(ErrorCode error, const auto&...) const { session->Continue(error, next); }
    };

    // io and board belong to the client and must outlive the session.
    struct Setup {
        asio::io_context& io;
        StatusBoard& board;
        int id;
        app::Uri address;
        SocketOptions options;
        SocketCallbacks callbacks;
    };

    explicit Session(Setup setup) : _setup(std::move(setup)), _resolver(_setup.io), _deadline(_setup.io) {}
    virtual ~Session() = default;

    // Separate from the constructor because shared_from_this works only once a shared_ptr owns the
    // session. One deadline covers everything from resolving to the end of the WebSocket
    // handshake.
    void Start() {
        if (Address().Scheme() != "ws" && Address().Scheme() != "wss")
            return End(_setup.callbacks.failed, "not a ws:// or wss:// address");
        SetDeadline(_setup.options.connectTimeout);
        _resolver.async_resolve(Address().Host(), std::to_string(Address().Port()),
                                [self = shared_from_this()](ErrorCode error, tcp::resolver::results_type endpoints) {
                                    self->_endpoints = std::move(endpoints);
                                    self->Continue(error, &Session::Connect);
                                });
    }

    // Frames sent before the socket is open wait in the outbox until OnOpen writes them. After
    // Close, further ones are dropped.
    void Send(std::string frame) {
        if (_ended || _closing) return;
        _outbox.push_back(std::move(frame));
        WriteNext();
    }

    // Before the socket is open there is nobody to say goodbye to, so it ends at once, and as
    // closed rather than failed because _closing is already set. Otherwise queued frames still go
    // out first, within the grace time.
    void Close() {
        if (_ended || std::exchange(_closing, true)) return;
        if (!_open) return Fail(asio::error::operation_aborted);
        SetDeadline(kCloseGrace);
        WriteNext();
    }

protected:
    const app::Uri& Address() const { return _setup.address; }

private:
    virtual tcp::socket& Socket() = 0;
    virtual void Secure(Handler handler) = 0;
    virtual void Upgrade(std::chrono::milliseconds pingInterval, Handler handler) = 0;
    virtual void ReadSome(beast::flat_buffer& buffer, Handler handler) = 0;
    virtual void Write(const std::string& frame, Handler handler) = 0;
    virtual void SayGoodbye(Handler handler) = 0;
    virtual bool FrameIsComplete() const = 0;
    virtual bool FrameIsBinary() const = 0;
    virtual std::string CloseReason() const = 0;
    virtual void StopPinging() = 0;

    Handler Then(void (Session::*next)()) { return {shared_from_this(), next}; }

    // Operations cancelled by End come back here and stop at the first check. After a failed write
    // _writing stays true, so no other write begins.
    void Continue(ErrorCode error, void (Session::*next)()) {
        if (_ended) return;
        // A failed write leaves the verdict to the reader, which may still have the peer's last frames to deliver.
        if (error && next == &Session::OnWritten) return;
        if (error) return Fail(error);
        (this->*next)();
    }

    // Setting a new expiry cancels the earlier wait. The handler checks the state as well, because
    // a timer that had already run out when OnOpen cancelled it still arrives without an error.
    void SetDeadline(std::chrono::milliseconds time) {
        _deadline.expires_after(time);
        _deadline.async_wait([self = shared_from_this()](ErrorCode cancelled) {
            if (!cancelled && (!self->_open || self->_closing)) self->Fail(asio::error::timed_out);
        });
    }

    void Connect() { asio::async_connect(Socket(), _endpoints, Then(&Session::OnConnected)); }

    void OnConnected() {
        ErrorCode ignored;
        // Sends small frames at once instead of holding them back to be merged. The socket works
        // without it, so an error does not matter.
        Socket().set_option(tcp::no_delay(true), ignored);
        Secure(Then(&Session::OnSecured));
    }

    void OnSecured() { Upgrade(_setup.options.pingInterval, Then(&Session::OnOpen)); }

    void OnOpen() {
        _open = true;
        _deadline.cancel();
        // Called before the first read starts, so opened comes before any received.
        _setup.callbacks.opened();
        _setup.board.Update(_setup.id, [this](SocketStatus& status) {
            ErrorCode ignored;
            status.localPort = Socket().local_endpoint(ignored).port();
            // The frame loop may have marked the socket as Closing in the meantime, and that must
            // not be overwritten.
            if (status.state == State::Connecting) status.state = State::Open;
        });
        ReadSome(_inbox, Then(&Session::OnRead));
        WriteNext();
    }

    // Gathers chunks until a frame is complete, but keeps only the head of one that exceeds the
    // limit. With a limit of 100,000 bytes and two full chunks of 65,536, the second makes
    // 131,072: the head is kept, the count goes to _skipped and the inbox is emptied. A last chunk
    // of 10,000 then reports 141,072 bytes.
    void OnRead() {
        // Checked once a frame, or a later chunk would overwrite the head.
        if (!_oversized && _inbox.size() > _setup.options.largestFrame) {
            _oversized = true;
            _head.assign(static_cast<const char*>(_inbox.data().data()), std::min(_inbox.size(), kHeadOfSkippedFrame));
        }
        if (FrameIsComplete()) {
            if (_oversized) {
                const std::size_t bytes = _skipped + _inbox.size();
                LogError("Dropped a frame of {} bytes, more than {}", bytes, _setup.options.largestFrame);
                if (_setup.callbacks.oversized) _setup.callbacks.oversized(bytes, std::exchange(_head, {}));
            } else if (FrameIsBinary()) {
                _setup.callbacks.received(std::string(static_cast<const char*>(_inbox.data().data()), _inbox.size()));
            }
            // Counts every finished frame, including skipped ones and text frames, which are not
            // handed on.
            _setup.board.Update(_setup.id, [](SocketStatus& status) { ++status.framesReceived; });
            _oversized = false;
            _skipped = 0;
            _inbox.clear();
        } else if (_oversized) {
            _skipped += _inbox.size();
            _inbox.clear();
        }
        ReadSome(_inbox, Then(&Session::OnRead));
    }

    // The stream allows one write at a time, and _writing guards that. The goodbye goes out only
    // when the outbox is empty, and no write follows it.
    void WriteNext() {
        if (!_open || _writing) return;
        _writing = _closing || !_outbox.empty();
        if (!_outbox.empty()) {
            Write(_outbox.front(), Then(&Session::OnWritten));
        } else if (_closing) {
            SayGoodbye(Then(&Session::OnClosed));
        }
    }

    void OnWritten() {
        // Popped only now, because the write refers to the string in place. Adding to the back of
        // a deque leaves that string where it is.
        _outbox.pop_front();
        _writing = false;
        WriteNext();
    }

    void OnClosed() { End(_setup.callbacks.closed, CloseReason()); }

    // A time-out while closing counts as closed; the same error while connecting counts as failed.
    void Fail(ErrorCode error) {
        if (_closing || error == websocket::error::closed) return OnClosed();
        End(_setup.callbacks.failed, error.message());
    }

    // _ended is set first, so whatever the cancelling and closing set off cannot report a second
    // end.
    void End(const std::function<void(std::string)>& callback, std::string text) {
        if (std::exchange(_ended, true)) return;
        ErrorCode ignored;
        _resolver.cancel();
        _deadline.cancel();
        StopPinging();
        Socket().close(ignored);
        callback(std::move(text));
        // Last, so that a client waiting for an empty board knows the callback has returned.
        _setup.board.Remove(_setup.id);
    }

    // Declared first, because the resolver and the deadline are built from its io.
    Setup _setup;
    tcp::resolver _resolver;
    tcp::resolver::results_type _endpoints;
    asio::steady_timer _deadline;
    beast::flat_buffer _inbox;
    std::deque<std::string> _outbox;
    bool _open = false;
    bool _writing = false;
    bool _oversized = false;
    std::size_t _skipped = 0;  // of the oversized frame, before what the inbox holds
    std::string _head;         // of the oversized frame
    bool _closing = false;
    bool _ended = false;
};

// Binds the session's steps to a concrete stream, either over TLS or over a plain TCP socket.
template <class Transport>
class SessionOver final : public Session {
public:
    // The extra arguments go to the transport: the TLS context for a secure stream, none for a
    // plain one.
    template <class... Args>
    explicit SessionOver(const Setup& setup, Args&... args) : Session(setup), _stream(setup.io, args...) {}

private:
    tcp::socket& Socket() override { return beast::get_lowest_layer(_stream); }

    void Secure(Handler handler) override {
        if constexpr (std::same_as<Transport, TlsStream>) {
            TlsStream& tls = _stream.next_layer();
            const std::string& host = Address().Host();
            // An error here means that the host is a name. Only names are sent as the TLS server
            // name, which does not admit IP addresses; the certificate is checked against the host
            // either way.
            ErrorCode isName;
            asio::ip::make_address(host, isName);
            if (isName) SSL_set_tlsext_host_name(tls.native_handle(), host.c_str());
            tls.set_verify_mode(asio::ssl::verify_peer);
            tls.set_verify_callback(asio::ssl::host_name_verification(host));
            tls.async_handshake(asio::ssl::stream_base::client, std::move(handler));
        } else {
            // Nothing to secure, so the next step runs directly with no error.
            handler({});
        }
    }

    // A ping interval of 50 seconds gives an idle time of 100, so a silent peer is pinged after 50
    // and given up after 100. The library's handshake time-out is off because the session's own
    // deadline covers opening and closing.
    void Upgrade(std::chrono::milliseconds pingInterval, Handler handler) override {
        // The stream pings when half of its idle time is over.
        _stream.set_option(Timeouts{kNever, 2 * pingInterval, true});
        _stream.binary(true);
        _stream.auto_fragment(false);
        // Zero lifts the library's limit, which would otherwise end the connection on a long
        // frame. OnRead does the measuring and skips the frame instead.
        _stream.read_message_max(0);
        _stream.async_handshake(AuthorityOf(Address()), Address().Target(), std::move(handler));
    }

    void ReadSome(beast::flat_buffer& buffer, Handler handler) override {
        // Also bounds the inbox, which can pass the largest frame by no more than one chunk of
        // 65,536 bytes.
        constexpr std::size_t kChunk = 64 << 10;
        _stream.async_read_some(buffer, kChunk, std::move(handler));
    }
    void Write(const std::string& frame, Handler handler) override {
        // The buffer only points at the frame, which therefore has to live until the handler runs.
        _stream.async_write(asio::buffer(frame), std::move(handler));
    }
    void SayGoodbye(Handler handler) override {
        _stream.async_close(websocket::close_code::normal, std::move(handler));
    }
    bool FrameIsComplete() const override { return _stream.is_message_done(); }
    bool FrameIsBinary() const override { return _stream.got_binary(); }
    std::string CloseReason() const override { return _stream.reason().reason.c_str(); }
    void StopPinging() override { _stream.set_option(Timeouts{kNever, kNever, false}); }

    using Timeouts = websocket::stream_base::timeout;
    static constexpr auto kNever = websocket::stream_base::duration::max();

    // The second argument leaves out support for compressed messages.
    websocket::stream<Transport, false> _stream;
};

// Has to be owned by a shared_ptr, since each Socket holds one to keep the client and its thread
// running.
class Client final : public WebSocketClient, public std::enable_shared_from_this<Client> {
public:
    // Gives closing sessions a moment to finish, then stops the loop and joins. Without the stop,
    // the work guard in Serve would keep the thread running and the join would not return.
    ~Client() override {
        _board.AwaitEmpty(kCloseGrace);
        _io.stop();
        _thread.join();
    }

    std::unique_ptr<WebSocket> Open(const app::Uri& address, const SocketOptions& options,
                                    SocketCallbacks callbacks) override {
        // The entry is added on the caller's thread, so the status is visible, and can be updated,
        // as soon as Open returns.
        const Session::Setup setup{_io, _board, _board.Add(address.ToString()), address, options, std::move(callbacks)};
        const auto slot = std::make_shared<SessionSlot>();
        // Posted calls run in order on the one thread, so the slot is filled before any Send or
        // Close made through the returned socket.
        asio::post(_io, [this, setup, slot] {
            std::shared_ptr<Session> session;
            if (setup.address.Secure()) {
                session = std::make_shared<SessionOver<TlsStream>>(setup, Tls());
            } else {
                session = std::make_shared<SessionOver<tcp::socket>>(setup);
            }
            *slot = session;
            // The slot is weak, so from here on the session lives by its pending operations alone.
            session->Start();
        });
        return std::make_unique<Socket>(shared_from_this(), setup.id, slot);
    }

    std::vector<SocketStatus> Sockets() const override { return _board.All(); }

private:
    // Filled and read on the socket thread.
    using SessionSlot = std::weak_ptr<Session>;

    // The frame loop's end of a session.
    class Socket final : public WebSocket {
    public:
        Socket(std::shared_ptr<Client> client, int id, std::shared_ptr<SessionSlot> session)
            : _client(std::move(client)), _id(id), _session(std::move(session)) {}
        ~Socket() override { Close(); }

        void Send(std::string frame) override {
            // Counts frames as they are handed over, not as they are written.
            _client->_board.Update(_id, [](SocketStatus& status) { ++status.framesSent; });
            Post([frame = std::move(frame)](Session& session) mutable { session.Send(std::move(frame)); });
        }

        void Close() override {
            _client->_board.Update(_id, [](SocketStatus& status) { status.state = State::Closing; });
            Post(&Session::Close);
        }

    private:
        // Captures the slot and not the client, so the socket thread does not hold the last
        // reference to a client whose destructor joins that thread. An action for a session that
        // is gone is dropped.
        void Post(std::function<void(Session&)> action) const {
            asio::post(_client->_io, [slot = _session, action = std::move(action)] {
                if (const auto session = slot->lock()) action(*session);
            });
        }

        std::shared_ptr<Client> _client;
        int _id;
        std::shared_ptr<SessionSlot> _session;
    };

    // Reading the trusted certificates takes longer than a frame, so that too is left to the socket thread.
    asio::ssl::context& Tls() {
        if (!_tls) {
            _tls.emplace(asio::ssl::context::tls_client);
            _tls->set_default_verify_paths();
            SSL_CTX_set_min_proto_version(_tls->native_handle(), TLS1_2_VERSION);
        }
        return *_tls;
    }

    // The work guard keeps run from returning while there are no sockets. After an exception, run
    // may be entered again without a restart, which the loop relies on.
    void Serve() {
        const auto keepRunning = asio::make_work_guard(_io);
        while (!Guarded([this] { _io.run(); })) {
        }
    }

    // The order matters: _io is destroyed before _tls and _board, because handlers left in it may
    // hold sessions that refer to both.
    StatusBoard _board;
    std::optional<asio::ssl::context> _tls;
    asio::io_context _io;
    // Declared last, since the thread starts at once and uses the members above.
    std::thread _thread{&Client::Serve, this};
};

}  // namespace

std::shared_ptr<WebSocketClient> MakeWebSocketClient() {
    return std::make_shared<Client>();
}

}  // namespace mg::net

// The four ways to log in. The first login under a new device id, name or platform id creates the account.
#include <fmt/format.h>

#include "protocol/net/auth.hpp"
#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/services/services.hpp"
#include "server/store/secrets.hpp"

namespace mg::server {
namespace {

using namespace protocol::auth;

constexpr int kLongestName = 128;
constexpr std::size_t kLongestLocale = 16;

// Nobody is logged in yet, so the refusal speaks the language that the login asks for.
[[noreturn]] void Refuse(const Call& call, std::string_view locale, ResultCode code, std::string_view why) {
    throw Refusal(code, call.content.translations.Translate(why, locale));
}

void RequireCredentials(const Call& call, std::string_view locale, std::string_view name, std::string_view proof) {
    if (!CleanName(name, 1, kLongestName) || proof.empty())
        Refuse(call, locale, ResultCode::INVALID_NAME_OR_PASSWORD, "The name or the password is missing or unusable.");
}

// A locale too long to be one is not kept.
void Enter(Call& call, PlayerId id, const std::string& locale, bool resumed = false) {
    call.session = {.player = id, .isResumed = resumed};
    Player& player = call.Me();
    if (!locale.empty() && locale.size() <= kLongestLocale) player.locale = locale;
    if (!player.banReason.empty()) throw Refusal(ResultCode::ACCOUNT_BANNED, call.Translate(player.banReason));

    const auto dayOf = [&](Time time) {
        return std::chrono::floor<std::chrono::days>(time + std::chrono::minutes(player.timeZoneMinutes));
    };
    const auto daysAway = (dayOf(call.now) - dayOf(player.lastLoginAt)).count();
    if (daysAway > 0) player.loginDaysInRow = daysAway == 1 ? player.loginDaysInRow + 1 : 1;
    const Time previous = std::exchange(player.lastLoginAt, call.now);
    for (const Routes::Doorman hear : call.routes.doormen) hear(call, previous);
}

// A full login. Its session takes the place of the account's last one.
template <class Answer>
Answer LogIn(Call& call, const std::string& locale, LoginKind kind, const std::string& name,
             std::string_view password = {}) {
    const std::optional<Login> known = call.store.FindLogin(kind, name);
    const bool hasPassword = kind == LoginKind::Password;
    if (known && hasPassword && !secrets::PasswordMatches(known->passwordHash, password))
        Refuse(call, locale, ResultCode::INVALID_NAME_OR_PASSWORD, "The name or the password is wrong.");

    Enter(call, known ? known->player : call.store.Add(NewPlayer(call.content, call.now)), locale);
    Player& player = call.Me();
    if (!known) {
        call.store.SaveLogin(kind, name, {player.id, hasPassword ? secrets::HashPassword(password) : ""});
        player.nick = CleanNick(hasPassword ? name : "").value_or(fmt::format("Wanderer{}", player.id));
    }

    const std::string token = secrets::NewToken();
    call.store.RemoveLogins(LoginKind::Session, player.id);
    call.store.SaveLogin(LoginKind::Session, secrets::Fingerprint(token), {player.id});

    Answer answer{.resultCode = !known && call.switches.announceNewAccounts ? ResultCode::ACCOUNT_CREATED
                                                                            : ResultCode::AUTHENTICATION_SUCCESSFUL};
    answer.userId = player.id;
    answer.userNick = player.nick;
    answer.sessionData = token;
    return answer;
}

// The device id is all that a guest has to show, so it is kept like a secret.
GuestAuthenticateUserResponse AsGuest(Call& call, const GuestAuthenticateUserRequest& request) {
    if (request.uid.empty())
        Refuse(call, request.userLocale, ResultCode::AUTHENTICATION_FAILED, "The device id is missing.");
    return LogIn<GuestAuthenticateUserResponse>(call, request.userLocale, LoginKind::Guest,
                                                secrets::Fingerprint(request.uid));
}

PlainAuthenticateUserResponse ByPassword(Call& call, const PlainAuthenticateUserRequest& request) {
    RequireCredentials(call, request.userLocale, request.userName, request.userPassword);
    return LogIn<PlainAuthenticateUserResponse>(call, request.userLocale, LoginKind::Password, request.userName,
                                                request.userPassword);
}

// The sign-in is a sandbox, with nobody to ask about its tokens. Its names reach no account of another kind.
ExternalAuthenticateUserResponse ByPlatform(Call& call, const ExternalAuthenticateUserRequest& request) {
    RequireCredentials(call, request.userLocale, request.userName, request.userAuthToken);
    return LogIn<ExternalAuthenticateUserResponse>(call, request.userLocale, LoginKind::Platform, request.userName);
}

SessionAuthenticateUserResponse BySession(Call& call, const SessionAuthenticateUserRequest& request) {
    const auto login = call.store.FindLogin(LoginKind::Session, secrets::Fingerprint(request.sessionData.value_or("")));
    if (!login) Refuse(call, request.userLocale, ResultCode::AUTHENTICATION_FAILED, "The session has ended.");
    Enter(call, login->player, request.userLocale, true);
    return {.resultCode = ResultCode::AUTHENTICATION_SUCCESSFUL};
}

}  // namespace

void AddAuthenticationService(Routes& routes) {
    routes.Serve<UserAuthenticateMessage>("authentication");
    routes.Add(AsGuest, Access::Anyone);
    routes.Add(ByPassword, Access::Anyone);
    routes.Add(ByPlatform, Access::Anyone);
    routes.Add(BySession, Access::Anyone);
}

}  // namespace mg::server

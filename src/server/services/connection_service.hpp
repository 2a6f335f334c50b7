// Ending a client's session from the server's side.
#pragma once

#include "protocol/net/connection_fwd.hpp"
#include "server/frame/call.hpp"

namespace mg::server {

using KickCause = protocol::connection::KickCauseType;

// In English, as it is stored.
std::string Explain(KickCause cause);
// Why this server bans an account, in English, as it is stored. The client says that the account is banned.
std::string BanReason();
// In the kicked player's language.
Letter KickLetter(KickCause cause, const Wording& words);

// Says why, and closes the socket. A ban also refuses every login from now on.
void KickClient(Call& call, KickCause cause);

}  // namespace mg::server

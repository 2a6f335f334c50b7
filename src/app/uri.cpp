/*
 * Parses a server's address with Boost.URL and keeps it in normalized parts beside the original
 * text. Parse is TryParse with an exception in place of the empty result.
 */
#include "app/uri.hpp"

#include <boost/url/parse.hpp>
#include <tuple>

#include "core/text/string_extensions.hpp"
#include "engine/reflection/parsing.hpp"

namespace mg::app {

std::optional<Uri> Uri::TryParse(std::string_view text) {
    const auto url = boost::urls::parse_uri(text);
    // Boost also gives 0 for a port number too large to represent, so this refuses those as well
    // as a written 0.
    if (!url || url->encoded_host().empty() || (url->has_port() && url->port_number() == 0)) return std::nullopt;

    Uri uri;
    uri._text = text;
    uri._scheme = core::ToLower(url->scheme());
    uri._host = core::ToLower(url->host_address());
    // Secure reads _scheme, which must be set by now.
    uri._port = url->has_port() ? url->port_number() : uri.Secure() ? 443 : 80;
    uri._target = std::string(url->encoded_path().empty() ? "/" : "") + std::string(url->encoded_target());
    return uri;
}

Uri Uri::Parse(std::string_view text) {
    auto uri = TryParse(text);
    if (!uri) ThrowExpected("a server's address", text);
    return std::move(*uri);
}

bool Uri::operator==(const Uri& other) const {
    // _text is left out, so an address with its default port written equals one without it.
    return std::tie(_scheme, _host, _port, _target) == std::tie(other._scheme, other._host, other._port, other._target);
}

}  // namespace mg::app

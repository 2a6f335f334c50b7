// The verbs that arrange the local server's news pages.
#include <fmt/format.h>

#include "client/client.hpp"
#include "drive/driver.hpp"
#include "server/frame/call.hpp"
#include "server/local_server.hpp"
#include "server/services/news_service.hpp"

namespace mg::drive {
namespace {

using server::Call;

// Changes the switch alone. Unlike publishing or hiding a page, it arranges no call on the server,
// so nothing is sent to the player from here.
void Popups(Driver& driver, bool on) {
    driver.Game().Server().ChangeSwitches([&](server::Switches& switches) { switches.news.popups = on; });
}

const Command kPopupsOn("server news popups on", "let unread pages marked so open by themselves (the default)",
                        [](Driver& driver, Words&) { Popups(driver, true); });
const Command kPopupsOff("server news popups off", "list no page as one that opens by itself",
                         [](Driver& driver, Words&) { Popups(driver, false); });

const Command kPublish("server news publish ID", "list a page held back for later, and tell the player",
                       [](Driver& driver, Words& words) {
                           const int id = words.Integer();
                           driver.Game().Server().ChangeSwitches([&](server::Switches& switches) {
                               // An id moves from one set to the other, so publishing also undoes
                               // an earlier hide. Publishing an id twice changes nothing in the
                               // sets, but the call below is arranged each time.
                               switches.news.published.insert(id);
                               switches.news.hidden.erase(id);
                           });
                           // The switches are changed first, so the page is already marked as
                           // published when this call is arranged. The id is captured by copy, so
                           // the call does not depend on this handler's locals.
                           driver.ArrangeOnServer([id](Call& call) { server::PublishNews(call, id); });
                       });

const Command kHide("server news hide ID", "take a page off the list, and tell the player",
                    [](Driver& driver, Words& words) {
                        const int id = words.Integer();
                        // The id is not taken out of the published set. After "publish 7" and
                        // "hide 7" it is in both, and another "publish 7" removes it from the
                        // hidden ones.
                        driver.Game().Server().ChangeSwitches(
                            [&](server::Switches& switches) { switches.news.hidden.insert(id); });
                        driver.ArrangeOnServer([id](Call& call) { server::HideNews(call, id); });
                    });

const Command kUnread("server news unread", "forget which pages the player has read, heard of at the next login",
                      [](Driver& driver, Words&) {
                          // This clears the player's own record, not a switch, and sends no word
                          // of it, which is why the client hears only at its next login.
                          driver.ArrangeOnServer([](Call& call) { call.Me().newsRead.clear(); });
                      });

}  // namespace
}  // namespace mg::drive

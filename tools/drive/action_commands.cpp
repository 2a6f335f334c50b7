// The verbs that arrange the local server's bonuses, offers and adverts.
#include <fmt/format.h>

#include <array>
#include <utility>

#include "client/client.hpp"
#include "drive/driver.hpp"
#include "server/catalogue/content.hpp"
#include "server/frame/call.hpp"
#include "server/local_server.hpp"
#include "server/services/action_service.hpp"

namespace mg::drive {
namespace {

using server::Call;
using server::Offer;

// The help of "server offers off" repeats these names by hand, and the size is written out, so a
// new offer means changing all three.
constexpr std::array<std::pair<std::string_view, Offer>, 7> kOffers{{{"daily-bonus", Offer::DailyBonus},
                                                                     {"everyday-bonus", Offer::EverydayBonus},
                                                                     {"returning-bonus", Offer::ReturningBonus},
                                                                     {"returning-beginner", Offer::ReturningBeginner},
                                                                     {"beginner-set", Offer::BeginnerSet},
                                                                     {"progress-offer", Offer::ProgressOffer},
                                                                     {"adverts", Offer::Adverts}}};

// Takes one word and looks it up by its exact spelling. An unknown name fails with the list of
// known ones, built from the table so that it cannot fall behind.
Offer ReadOffer(Words& words) {
    const std::string name = words.Word();
    for (const auto& [known, offer] : kOffers) {
        if (known == name) return offer;
    }
    std::vector<std::string_view> names;
    for (const auto& [known, offer] : kOffers) names.push_back(known);
    throw Failure(fmt::format("the offers are {}", fmt::join(names, ", ")));
}

// The direction is a template argument, so both instances have the plain signature that the two
// commands below pass on.
template <bool on>
void SwitchOffers(Driver& driver, Words& words) {
    // The first offer is read unconditionally, so the command needs at least one. All names are
    // read before the switches are touched: a misspelt third name leaves the first two as they
    // were.
    std::vector<Offer> offers{ReadOffer(words)};
    while (!words.Empty()) offers.push_back(ReadOffer(words));
    driver.Game().Server().ChangeSwitches([&](server::Switches& switches) {
        // The set holds what is withheld, so switching an offer on erases it from there. The casts
        // give both branches the type void, as the conditional operator needs a common one.
        for (const Offer offer : offers)
            on ? (void)switches.actions.off.erase(offer) : (void)switches.actions.off.insert(offer);
    });
}

// Both beginner-set commands come here and set the same switch outright, so repeating one changes
// nothing further.
void FreeSet(Driver& driver, bool free) {
    driver.Game().Server().ChangeSwitches([&](server::Switches& switches) { switches.actions.freeBeginnerSet = free; });
}

const Command kOff("server offers off NAME...",
                   "withhold bonuses, offers or adverts (daily-bonus, everyday-bonus, "
                   "returning-bonus, returning-beginner, beginner-set, progress-offer, adverts)",
                   SwitchOffers<false>);
const Command kOn("server offers on NAME...", "offer them again, to whoever may have them", SwitchOffers<true>);

const Command kFree("server beginner-set free", "give the beginner's set away instead of selling it",
                    [](Driver& driver, Words&) { FreeSet(driver, true); });
const Command kPaid("server beginner-set paid", "sell the beginner's set",
                    [](Driver& driver, Words&) { FreeSet(driver, false); });

const Command kEveryday("server everyday-bonus ready", "make the everyday bonus ripe now", [](Driver& driver, Words&) {
    // Uses the time of the server call and not the system's clock, because the server's clock can
    // be moved ahead.
    driver.ArrangeOnServer([](Call& call) { call.Me().action.everydayBonusAt = call.now; });
});

const Command kNextDay("server daily-bonus next-day", "let the next login award be picked up now",
                       [](Driver& driver, Words&) {
                           driver.ArrangeOnServer([](Call& call) {
                               server::ActionRecord& record = call.Me().action;
                               // Moves the last pick-up back by a day instead of clearing it: one
                               // taken today at 10:00 now counts as taken yesterday at 10:00. Each
                               // further use takes off another day.
                               record.loginAwardTakenAt -= std::chrono::days(1);
                           });
                       });

const Command kReturning("server returning player",
                         "welcome the player back with an amplification, heard of at the next login (restart)",
                         [](Driver& driver, Words&) {
                             driver.ArrangeOnServer([](Call& call) {
                                 // The end is counted from the call's time, and the length comes
                                 // from the server's content, so the welcome lasts as long as the
                                 // terms there say.
                                 call.Me().action.returnBonusUntil = call.now + call.content.actions.returnOfferStands;
                             });
                         });

const Command kBeginner("server returning beginner",
                        "promise the player a unit for its next won battle, heard of at the next login (restart)",
                        [](Driver& driver, Words&) {
                            driver.ArrangeOnServer([](Call& call) {
                                server::ActionRecord& record = call.Me().action;
                                record.beginnerPromised = true;
                                // Stores how many battles the player has passed at the moment of
                                // the promise, so that later ones can be told from earlier ones.
                                // Using the command again moves this mark up to the present count.
                                record.beginnerPromisePassed = server::PassedBattles(call.Me());
                            });
                        });

const Command kAdverts("server adverts notify", "forget which adverts the player has seen, and say that some wait",
                       [](Driver& driver, Words&) {
                           // The work is left to the action service. The command supplies only the
                           // call, and with it the player concerned.
                           driver.ArrangeOnServer([](Call& call) { server::OfferEveryAdvert(call); });
                       });

}  // namespace
}  // namespace mg::drive

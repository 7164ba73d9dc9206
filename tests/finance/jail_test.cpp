/*
 * Exercises the jail rules on a bare GameState, with no window and no property table. The state
 * goes through jailOffer, which works out the ways open to the current player, and the offer then
 * feeds the headings and button captions. applyJailAnswer carries out a choice and returns what
 * really happened, so a choice the player cannot cover comes back as Stays.
 */
#include "finance/jail.h"

#include "game/game_state.h"

#include <gtest/gtest.h>

#include <string>

namespace vk {
namespace {

// Seat 2 is the current one, so a rule that read the first seat instead of currentPlayer would
// miss the values set here.
GameState jailed(std::int32_t cash, std::int16_t cards, std::int16_t turnsLeft) {
    GameState s;
    s.playerCount = 2;
    s.currentPlayer = 2;
    s.playerInJail[2] = true;
    s.playerCash[2] = cash;
    s.jailFreeCards[2] = cards;
    s.jailTurnsLeft[2] = turnsLeft; // as the turn cycle leaves it, already lowered
    return s;
}

TEST(JailOffer, FineAndCardDecideTheWayOutAndTheHeadings) {
    // The first heading goes with at least one open way out, the second with none, and only the
    // second fills the number and its text. With 300 Ft and a card the fine is out of reach, yet
    // the first heading still shows.
    const std::string choose = "Válassz az alábbi lehetőségek közül.";
    const std::string stay = "Sajnos még maradnod kell";
    const struct {
        const char* name;
        std::int32_t cash;
        std::int16_t cards;
        bool canPay, canUseCard;
        JailHeadings headings;
    } cases[] = {
        {"exactly the fine", 500, 0, true, false, {choose, "", ""}},
        {"one forint short, no card", 499, 0, false, false, {stay, "3", "kört a börtönben."}},
        {"a card and 300 Ft", 300, 1, false, true, {choose, "", ""}},
        {"both", 15000, 2, true, true, {choose, "", ""}},
        {"in debt", -200, 0, false, false, {stay, "3", "kört a börtönben."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const JailOffer offer = jailOffer(jailed(c.cash, c.cards, 2));
        EXPECT_EQ(offer.rounds, 3);
        EXPECT_EQ(offer.canPay, c.canPay);
        EXPECT_EQ(offer.canUseCard, c.canUseCard);
        const JailHeadings h = jailHeadings(offer);
        EXPECT_EQ(h.heading, c.headings.heading);
        EXPECT_EQ(h.rounds, c.headings.rounds);
        EXPECT_EQ(h.roundsText, c.headings.roundsText);
    }
}

TEST(JailOffer, RoundsCountThisTurnSoTheyRunThreeTwoOne) {
    for (const int turnsLeft : {2, 1, 0}) {
        const JailOffer offer = jailOffer(jailed(0, 0, static_cast<std::int16_t>(turnsLeft)));
        EXPECT_EQ(offer.rounds, turnsLeft + 1);
        EXPECT_EQ(jailHeadings(offer).rounds, std::to_string(turnsLeft + 1));
        EXPECT_EQ(jailCaptions(offer.rounds, JailButton::None).stay,
                  "&Kimaradsz még  " + std::to_string(turnsLeft + 1) + "  körből");
    }
}

TEST(JailCaptions, TheButtonUnderTheMouseSpeaksInTheFirstPerson) {
    // The digit in each name is the grammatical person. Only the caption under the mouse turns to
    // the first person.
    const std::string pay2 = "&Fizetsz 500 forintot és tovább mehetsz";
    const std::string pay1 = "&Fizetek 500 forintot és tovább megyek";
    const std::string card2 = "&Szabaduló kártyával tovább mehetsz";
    const std::string card1 = "&Szabaduló kártyával tovább megyek";
    const std::string stay2 = "&Kimaradsz még  2  körből";
    const std::string stay1 = "&Kimaradok még  2  körből";
    const struct {
        JailButton under;
        JailCaptions captions;
    } cases[] = {
        {JailButton::None, {pay2, card2, stay2}},
        {JailButton::Pay, {pay1, card2, stay2}},
        {JailButton::Card, {pay2, card1, stay2}},
        {JailButton::Stay, {pay2, card2, stay1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jailCaptions(2, c.under), c.captions) << static_cast<int>(c.under);
}

TEST(JailAnswers, PayingTakesTheFineOnlyWhenItIsThere) {
    GameState s = jailed(500, 0, 2);
    EXPECT_EQ(applyJailAnswer(s, JailAnswer::PaidFine), JailAnswer::PaidFine);
    EXPECT_EQ(s.playerCash[2], 0);

    // One forint short: both calls must refuse without taking part of the cash.
    s = jailed(499, 0, 2);
    EXPECT_FALSE(payJailFine(s));
    EXPECT_EQ(applyJailAnswer(s, JailAnswer::PaidFine), JailAnswer::Stays);
    EXPECT_EQ(s.playerCash[2], 499);
}

TEST(JailAnswers, ACardIsTakenOnlyWhenThePlayerHasOne) {
    GameState s = jailed(300, 1, 1);
    EXPECT_EQ(applyJailAnswer(s, JailAnswer::UsedCard), JailAnswer::UsedCard);
    EXPECT_EQ(s.jailFreeCards[2], 0);
    EXPECT_EQ(s.playerCash[2], 300);

    // The only card went above, so a second use must fail and leave the count at 0, not -1.
    EXPECT_FALSE(useJailCard(s));
    EXPECT_EQ(applyJailAnswer(s, JailAnswer::UsedCard), JailAnswer::Stays);
    EXPECT_EQ(s.jailFreeCards[2], 0);

    EXPECT_EQ(applyJailAnswer(s, JailAnswer::Stays), JailAnswer::Stays);
    EXPECT_EQ(s.playerCash[2], 300);
}

} // namespace
} // namespace vk

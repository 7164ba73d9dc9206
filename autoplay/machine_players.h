#pragma once

// The people at the keyboard, played by the machine: every window and
// message box of the game answered by a small policy through the same rule
// functions the real windows call. Buy when the card offers it, build when
// the card allows it, raise cash in debt by mortgaging and selling houses,
// choose at random in jail, and now and then trade. A computer seat's
// windows are answered by its computer player instead, through the hands
// below, so the referee books every press it makes too.

#include "autoplay/referee.h"
#include "computer/computer_player.h"
#include "engine/clock_random.h"
#include "game/game.h"
#include "property/property_table.h"

#include <array>
#include <cstdint>
#include <string>

namespace vk::autoplay {

using Records = std::array<PropertyRecord, TableRecords + 1>;

class MachinePlayers : public Windows, public Prompter, public computer::Hands {
public:
    MachinePlayers(Referee& referee, std::uint64_t seed);
    // The game the windows work on; set once it has been built around them.
    void attach(Game& game) { m_game = &game; }

    bool gameEnded() const { return m_gameEnded; }
    void clearGameEnded() { m_gameEnded = false; }

    // Between two presses of the roll button, what a player may do at the
    // board: the "Zálog" and "Adás-Vétel" buttons.
    bool chance(double p) { return m_choices.next() < p; }
    int below(int n) { return static_cast<int>(m_choices.next() * n); }

    // Windows
    void streetCard(const CardOpening& card) override;
    void railwayCard(const CardOpening& card) override;
    void utilityCard(const CardOpening& card) override;
    void showCard(const CardFace& card) override;
    JailAnswer jail(const JailOffer& offer) override;
    void mortgage() override;
    void trade() override;
    // A computer's offer: taken now and then, as a person might.
    bool tradeOffer(const TradeOfferView&) override { return chance(0.5); }
    void bankruptcyNotice() override;
    void gameEnd() override;
    Dice manualDice() override;
    void help() override {}
    std::optional<SaveChoice> saveGame(const SaveSlotsView&) override { return {}; }
    LoadChoice loadGame(const SaveSlotsView&) override { return {}; }
    void playerInfo(const PlayerInfoRows&) override {}
    void databaseEditor(const TableEditorView&) override {}

    // The computer's hands: each press booked by the referee.
    bool buy(Game& game, int square) override;
    bool build(Game& game, int street) override;
    bool sellHouse(Game& game, int player, int record) override;
    bool mortgage(Game& game, int player, int record) override;
    bool sellToPlayer(Game& game, int seller, int buyer, int record, std::int32_t price) override;
    bool redeem(Game& game, int player, int record) override;
    bool sellToBank(Game& game, int player, int record) override;

    // Prompter
    Answer message(const std::string& title, const std::string& text, Icon icon,
                   Buttons buttons) override;
    std::string input(const std::string& prompt, const std::string& title,
                      const std::string& defaultText) override;

private:
    int me() const;
    // The current player is a computer seat.
    bool computerToMove() const;
    computer::ComputerPlayer computerPlayer() { return computer::ComputerPlayer(*m_game, *this); }
    bool sellToBankOne(int player, int record);
    // A computer party of a sale agrees to it (a person always does here).
    bool agreed(int seller, int buyer, int record, std::int32_t price);
    void landingCard(int kind, const CardOpening& card);
    bool buy(int square, std::int32_t price);
    void build(int street);
    bool buildOne(int street);
    // Sells houses and mortgages until the cash is 0 or more or nothing is left.
    void raiseCash(int player);
    void sellToBankUntilSolvent(int player);
    void redeemWhenRich(int player);
    void mortgageSomething(int player);
    void tradeSomething();
    bool ownsAnything(int player) const;
    // No street of the square's group carries a house: a trade of it
    // leaves no houses on a broken group.
    static bool groupUnbuilt(const Records& all, int square);
    // Every record of the running table, index = record number.
    Records records() const;

    bool mortgageOne(int player, int record);
    bool sellHouseOne(int player, int record);
    bool redeemOne(int player, int record);

    Game* m_game = nullptr;
    Referee& m_referee;
    SeededRandom m_choices;
    bool m_gameEnded = false;
    int m_noAnswers = 0; // "No" to the bankruptcy question since the last roll
};

} // namespace vk::autoplay

#pragma once

// The computer at a seat: every decision a person takes at the board, taken
// through the same rule functions the windows call. "Kezdő" plays by rules of
// thumb; "Haladó" values what it sees: whole groups, the rent a square
// brings, and cash kept back against the worst rent waiting within one roll.
// It looks only at what a person at the board could see: the table, the
// purses and the tokens, never the dice before they are rolled.

#include "game/game.h"
#include "game/game_state.h"
#include "game/window_views.h"
#include "property/property_table.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vk {
struct CardOpening;
}

namespace vk::computer {

using Records = std::array<PropertyRecord, TableRecords + 1>; // index = record number
Records snapshot(const Game& game);

// The hands that carry a decision out: each one press of a window's button.
// Plain hands call the rules; the machine-played games' hands also tell
// their referee what each press promised.
class Hands {
public:
    virtual ~Hands() = default;
    virtual bool buy(Game& game, int square);     // for the current player
    virtual bool build(Game& game, int street);   // one house, for the current player
    virtual bool sellHouse(Game& game, int player, int record);
    virtual bool mortgage(Game& game, int player, int record);
    virtual bool redeem(Game& game, int player, int record);
    virtual bool sellToBank(Game& game, int player, int record);
    // One square from one player to another for an agreed price.
    virtual bool sellToPlayer(Game& game, int seller, int buyer, int record, std::int32_t price);
};
Hands& plainHands();

// The words of the computer's lines: a player's name, a square's name as the
// table has it, an amount of money ("6 000,-Ft").
std::string nameOf(const GameState& s, int player);
std::string squareName(const Records& all, int record);
std::string money(std::int64_t amount);

// Hears each decision as one Hungarian line ("Béla megveszi: Török udvar,
// 600,-Ft"), for whoever shows it.
using Narrator = std::function<void(const std::string&)>;

// The highest charge the player may meet on the squares 2-12 ahead of his
// token: rents of the other players' unmortgaged squares and the taxes.
std::int64_t worstChargeAhead(const GameState& state, const Records& all, int player);

// A sale one player offers another: the record changes hands for the price.
struct SaleOffer {
    int seller = 0;
    int buyer = 0;
    int record = 0;
    std::int32_t price = 0;
    friend bool operator==(const SaleOffer&, const SaleOffer&) = default;
};

class ComputerPlayer {
public:
    ComputerPlayer(Game& game, Hands& hands, Narrator narrate = {});

    // The current player's turn, window by window.
    void landing(const CardOpening& card);
    JailAnswer jail(const JailOffer& offer);
    // "Zálog": in debt raises cash, else may redeem.
    void mortgageWindow();
    // "Adás-Vétel": in debt sells to the bank what the mortgage window could
    // not turn into cash.
    void tradeWindow();
    // The bankruptcy question: yes only with nothing left to sell or mortgage.
    bool admitsBankruptcy();

    // Would the computer at `me` agree to this sale (he is its seller or
    // its buyer)?
    bool acceptsSale(int me, int seller, int buyer, int record, std::int32_t price) const;

    // The one sale the computer to move would offer another player now, none
    // when it has nothing worth offering or only offers in `declined`: the
    // last street of a group it holds the rest of, bought for more than its
    // worth; or, short of cash, its lone street that would give the buyer a
    // whole group, sold at the price it would itself agree to.
    std::optional<SaleOffer> proposal(const std::vector<SaleOffer>& declined, const Records& all) const;

    // The cash the player keeps back from buying and building.
    std::int64_t reserve(int player, const Records& all) const;
    bool wantsToBuy(int player, int square, const Records& all) const;

private:
    bool agrees(int self, int seller, int buyer, int record, std::int32_t price, const Records& all) const;
    Seat strength(int player) const;
    int me() const;
    void say(const std::string& line) const;
    void buildEvenly(int player, int street);
    void redeemWhenRich(int player);
    void raiseCash(int player);

    Game& m_game;
    Hands& m_hands;
    Narrator m_narrate;
};

// The computer at either end of a sale that the people offer it, by its
// valuation: 0 when every computer party agrees (or there is none), else the
// number of the one who declines.
int declinedBy(Game& game, int seller, int buyer, int record, std::int32_t price);

} // namespace vk::computer

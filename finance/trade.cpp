/*
 * Turns the text of a price box into whole forints and carries out the sale of a property to
 * another player or to the bank. parsePrice gives either an amount or a problem that priceRefusal
 * words for the player; a valid amount can then go to sellToPlayer as the price. Both sales run
 * the same course: check the players, read the record, check the owner and the purses, write the
 * record, move the cash, emit PropertySold. Each refusal returns before any cash moves or event
 * goes out.
 */
#include "finance/trade.h"

#include "finance/cash.h"
#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/purse.h"
#include "property/running_table.h"

#include <algorithm>
#include <optional>
#include <string>

namespace vk {

namespace {

// Keeps out 0, the bank's owner mark, so that a seller of 0 cannot match a property the bank
// holds. It also guards the indexing of playerCash.
bool validPlayer(int n) { return n >= 1 && n <= MaxPlayers; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// More integer digits than this never fit a purse.
constexpr std::int64_t MostDigits = 10;
// Exponents beyond this make every number 0 or too large anyway.
constexpr std::int64_t MostExponent = 100000;

// A cursor over text it does not own. Since peek() steps over blanks for good, callers peek first
// and take() only what they recognised; a take() without a peek could swallow a blank instead of
// the character after it.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}
    // The next character that is not a blank, without taking it; NUL at the end.
    char peek() {
        while (m_at < m_text.size() && m_text[m_at] == ' ')
            ++m_at;
        return m_at < m_text.size() ? m_text[m_at] : '\0';
    }
    void take() { ++m_at; }
    std::size_t mark() const { return m_at; }
    void rewind(std::size_t at) { m_at = at; }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

Price parsePrice(std::string_view text) {
    Reader in(text);
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.take();
    }
    std::string digits; // the significant digits, integer and fraction together
    std::int64_t scale = 0; // value = digits x 10^scale
    bool anyDigit = false;
    while (isDigit(in.peek())) {
        anyDigit = true;
        // Leading zeros are not stored, so the size of digits counts from the first digit that is
        // not 0.
        if (!digits.empty() || in.peek() != '0')
            digits += in.peek();
        in.take();
    }
    if (in.peek() == '.') {
        in.take();
        while (isDigit(in.peek())) {
            anyDigit = true;
            if (!digits.empty() || in.peek() != '0')
                digits += in.peek();
            // Counts every fraction digit, even a zero that was not stored: "0.004" gives digits
            // "4" and scale -3.
            scale -= 1;
            in.take();
        }
    }
    if (!anyDigit)
        return {PriceProblem::NoNumber, 0};
    // 0 however it is written ("-0.00", "0e9").
    if (digits.empty())
        return {};

    if (in.peek() == 'e' || in.peek() == 'E') {
        const std::size_t before = in.mark();
        in.take();
        bool expNegative = false;
        if (in.peek() == '+' || in.peek() == '-') {
            expNegative = in.peek() == '-';
            in.take();
        }
        if (isDigit(in.peek())) {
            std::int64_t exponent = 0;
            while (isDigit(in.peek())) {
                // Capped at each step, so a long run of exponent digits cannot overflow.
                exponent = std::min(MostExponent, exponent * 10 + (in.peek() - '0'));
                in.take();
            }
            scale += expNegative ? -exponent : exponent;
        } else {
            in.rewind(before); // "5e" is just 5
        }
    }

    // digits x 10^scale split into whole forints and the fraction after them.
    const auto length = static_cast<std::int64_t>(digits.size());
    // How many digits stand before the point: "12.50" is "1250" with scale -2, giving 2; "2e3" is
    // "2" with scale 3, giving 4; "0.004" gives -2.
    const std::int64_t wholeDigits = length + scale;
    // Refused before the loop below, which bounds its length and keeps whole within 64 bits.
    if (wholeDigits > MostDigits)
        return {negative ? PriceProblem::Negative : PriceProblem::TooLarge, 0};
    std::int64_t whole = 0;
    for (std::int64_t i = 0; i < wholeDigits; ++i)
        whole = whole * 10 + (i < length ? digits[static_cast<std::size_t>(i)] - '0' : 0);
    // The first digit of the fraction decides, and beyond it only whether any
    // digit is not 0. A number below a tenth (0.004) starts its fraction with
    // zeros that `digits` does not hold.
    const std::int64_t first = wholeDigits;
    const int firstDigit =
        first >= 0 && first < length ? digits[static_cast<std::size_t>(first)] - '0' : 0;
    bool restNonZero = false;
    for (std::int64_t i = std::max<std::int64_t>(first + 1, 0); i < length; ++i)
        restNonZero = restNonZero || digits[static_cast<std::size_t>(i)] != '0';
    // Half to even: 2.5 stays 2, 1.5 becomes 2, and 2.51 becomes 3 because a digit after the 5 is
    // not 0.
    if (firstDigit > 5 || (firstDigit == 5 && (restNonZero || whole % 2 != 0)))
        whole += 1;
    // The sign is judged after rounding the magnitude: "-0.5" rounds to 0 and is a valid price of
    // 0, while "-0.6" rounds to 1 and is refused.
    if (negative && whole > 0)
        return {PriceProblem::Negative, 0};
    if (!fitsCash(whole))
        return {PriceProblem::TooLarge, 0};
    return {PriceProblem::None, static_cast<std::int32_t>(whole)};
}

const char* priceRefusal(PriceProblem problem) {
    switch (problem) {
    case PriceProblem::NoNumber:
        return "Az eladási ár nem szám.\r\nÍrd be számmal, hány forintért adod el a telket.";
    case PriceProblem::Negative:
        return "Az eladási ár nem lehet 0 forintnál kevesebb.";
    case PriceProblem::TooLarge:
        return "Ennyit a vevő nem tud kifizetni.";
    case PriceProblem::None:
        break;
    }
    return nullptr;
}

std::int64_t proposedPrice(const Game& game, int record) {
    const std::optional<PropertyRecord> property = readRunningRecord(game, record);
    return property ? property->value() : 0;
}

TradeOutcome sellToPlayer(Game& game, int seller, int buyer, int record, std::int32_t price) {
    if (!validPlayer(seller) || !validPlayer(buyer))
        return TradeOutcome::NoSuchPlayer;
    if (seller == buyer)
        return TradeOutcome::SamePlayer;
    if (price < 0)
        return TradeOutcome::NegativePrice;
    GameState& s = game.state;
    std::optional<PropertyRecord> property = readRunningRecord(game, record);
    if (!property || property->owner != seller)
        return TradeOutcome::NotSellers;
    // A price equal to the buyer's cash passes and leaves the purse at 0.
    if (price > s.playerCash[buyer])
        return TradeOutcome::CannotPay;
    // Widened to 64 bits so that the sum cannot wrap before fitsPurse judges it. Both purses are
    // checked before the write, because nothing after it would put the old owner back.
    const std::int64_t buyerCash = std::int64_t{s.playerCash[buyer]} - price;
    const std::int64_t sellerCash = std::int64_t{s.playerCash[seller]} + price;
    if (!fitsPurse(buyerCash) || !fitsPurse(sellerCash))
        return TradeOutcome::CashOverflow;
    // Changes only the local copy; if the write fails, the cash is untouched and no event is
    // emitted.
    property->owner = static_cast<std::int16_t>(buyer);
    if (!writeRunningRecord(game, record, *property))
        return TradeOutcome::TableFailed;
    moveCash(s, buyer, seller, price);
    game.events.emit(PropertySold{seller, buyer, record, price});
    return TradeOutcome::Done;
}

TradeOutcome sellToBank(Game& game, int seller, int record) {
    if (!validPlayer(seller))
        return TradeOutcome::NoSuchPlayer;
    GameState& s = game.state;
    std::optional<PropertyRecord> property = readRunningRecord(game, record);
    if (!property || property->owner != seller)
        return TradeOutcome::NotSellers;
    // Taken before houses is cleared below, as the value includes the houses and the seller would
    // otherwise lose their worth.
    const std::int64_t value = property->value();
    if (!fitsPurse(std::int64_t{s.playerCash[seller]} + value))
        return TradeOutcome::CashOverflow;
    property->owner = 0;
    property->houses = 0;
    if (!writeRunningRecord(game, record, *property))
        return TradeOutcome::TableFailed;
    addCash(s, seller, value);
    // Buyer 0 is the bank, the same mark as in the owner field.
    game.events.emit(PropertySold{seller, 0, record, value});
    return TradeOutcome::Done;
}

} // namespace vk

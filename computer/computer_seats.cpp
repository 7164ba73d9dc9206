#include "computer/computer_seats.h"

#include "game/game_state.h"
#include "property/landing.h"
#include "text/text.h"

namespace vk::computer {

namespace {

// The turn's questions a computer answers: the rest belong to the people.
constexpr const char* BankruptcyTitle = " C S Ő D ! ";
constexpr const char* JailTitle = " BÖRTÖN !";

// A line of a message box's text as one status line: the CR LF breaks and
// runs of blanks become one blank.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        const char d = c == '\r' || c == '\n' ? ' ' : c;
        if (d == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += d;
    }
    return trimmed(out);
}

} // namespace

bool ComputerSeats::computerToMove() const {
    if (!m_game)
        return false;
    const GameState& s = m_game->state;
    const int n = s.currentPlayer;
    return s.playerCount > 0 && n >= 1 && n <= MaxPlayers && s.playerInGame[n]
           && isComputer(s.seats[static_cast<std::size_t>(n)]);
}

void ComputerSeats::streetCard(const CardOpening& card) {
    // A click on the board shows a card for information, whoever's turn it is.
    if (card.info || !computerToMove())
        return m_windows.streetCard(card);
    player().landing(card);
}

void ComputerSeats::railwayCard(const CardOpening& card) {
    if (card.info || !computerToMove())
        return m_windows.railwayCard(card);
    player().landing(card);
}

void ComputerSeats::utilityCard(const CardOpening& card) {
    if (card.info || !computerToMove())
        return m_windows.utilityCard(card);
    player().landing(card);
}

void ComputerSeats::showCard(const CardFace& card) {
    if (!computerToMove())
        return m_windows.showCard(card);
    say(trimmed(m_game->state.playerName[static_cast<std::size_t>(m_game->state.currentPlayer)]) + " – "
        + oneLine(card.title) + ": " + oneLine(card.text));
}

JailAnswer ComputerSeats::jail(const JailOffer& offer) {
    if (!computerToMove())
        return m_windows.jail(offer);
    return player().jail(offer);
}

void ComputerSeats::mortgage() {
    if (!computerToMove())
        return m_windows.mortgage();
    player().mortgageWindow();
}

void ComputerSeats::trade() {
    if (!computerToMove())
        return m_windows.trade();
    player().tradeWindow();
}

void ComputerSeats::bankruptcyNotice() {
    if (!computerToMove())
        return m_windows.bankruptcyNotice();
    m_noAnswers = 0;
}

Answer ComputerSeats::message(const std::string& title, const std::string& text, Icon icon, Buttons buttons) {
    if (computerToMove()) {
        if (title == BankruptcyTitle) {
            // Nothing left, or the rules keep refusing what is left: a third
            // No in a row would only ask again for ever.
            if (player().admitsBankruptcy() || ++m_noAnswers >= 3) {
                m_noAnswers = 0;
                return Answer::Yes;
            }
            return Answer::No;
        }
        if (title == JailTitle) {
            say(oneLine(text));
            return Answer::Ok;
        }
    }
    return m_prompter.message(title, text, icon, buttons);
}

} // namespace vk::computer

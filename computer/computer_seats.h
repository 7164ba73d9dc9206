#pragma once

// The windows and message boxes of a game with computer seats: while a
// computer holds the turn, it answers the windows of its turn itself, without
// opening them, and tells what it did through the narrator; everything else
// (the people's turns, saving, loading, help, the end of the game) goes on to
// the real windows unchanged. With every seat a person nothing is answered here.

#include "computer/computer_player.h"
#include "game/game.h"

namespace vk::computer {

class ComputerSeats : public Windows, public Prompter {
public:
    ComputerSeats(Windows& windows, Prompter& prompter) : m_windows(windows), m_prompter(prompter) {}
    // The Game holds its windows, so they meet it after both are built.
    void attach(Game& game) { m_game = &game; }
    void setNarrator(Narrator narrate) { m_narrate = std::move(narrate); }
    void setHands(Hands& hands) { m_hands = &hands; }

    // A computer is to move: a game runs and its current player is a
    // computer seat still in the game.
    bool computerToMove() const;

    void streetCard(const CardOpening& card) override;
    void railwayCard(const CardOpening& card) override;
    void utilityCard(const CardOpening& card) override;
    void showCard(const CardFace& card) override;
    JailAnswer jail(const JailOffer& offer) override;
    void mortgage() override;
    void trade() override;
    // Always a person's: another computer answers an offer without a window.
    bool tradeOffer(const TradeOfferView& offer) override { return m_windows.tradeOffer(offer); }
    void bankruptcyNotice() override;
    void gameEnd() override { m_windows.gameEnd(); }
    Dice manualDice() override { return m_windows.manualDice(); }
    void help() override { m_windows.help(); }
    std::optional<SaveChoice> saveGame(const SaveSlotsView& view) override { return m_windows.saveGame(view); }
    LoadChoice loadGame(const SaveSlotsView& view) override { return m_windows.loadGame(view); }
    void playerInfo(const PlayerInfoRows& rows) override { m_windows.playerInfo(rows); }
    void databaseEditor(const TableEditorView& view) override { m_windows.databaseEditor(view); }

    Answer message(const std::string& title, const std::string& text, Icon icon, Buttons buttons) override;
    std::string input(const std::string& prompt, const std::string& title,
                      const std::string& defaultText) override {
        return m_prompter.input(prompt, title, defaultText);
    }

private:
    ComputerPlayer player() { return ComputerPlayer(*m_game, *m_hands, m_narrate); }
    void say(const std::string& line) const {
        if (m_narrate)
            m_narrate(line);
    }

    Windows& m_windows;
    Prompter& m_prompter;
    Game* m_game = nullptr;
    Hands* m_hands = &plainHands();
    Narrator m_narrate;
    int m_noAnswers = 0; // "Nem" to the bankruptcy question in a row
};

} // namespace vk::computer

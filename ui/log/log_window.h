#pragma once

// frm_Naplo: the game log and the dice record, a tool window beside the
// board that stays open while the game goes on. It shows what the core's
// GameLog keeps and computes nothing itself.

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QTableWidget;

namespace vk {

struct GameState;
class GameLog;
class DiceChart;

class frm_Naplo : public QWidget {
    Q_OBJECT
public:
    frm_Naplo(const GameState& state, GameLog& log, QWidget* board);
    ~frm_Naplo() override;

    // The lines shown (the filter applied), newest last.
    QStringList shownLines() const;
    // The selected lines, or every shown line when none is selected.
    QString linesToCopy() const;
    // Writes the shown lines into a UTF-8 text file; false when it cannot.
    bool saveLines(const QString& path) const;

private:
    void logChanged();
    void rebuildLines();
    void appendLines();
    void refillPlayerCombos();
    void applyFilter();
    void refreshDice();
    void copyLines();
    void saveToFile();

    const GameState& m_state;
    GameLog& m_log;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_filter = nullptr;
    QListWidget* m_list = nullptr;
    QComboBox* m_dicePlayer = nullptr;
    QTableWidget* m_sums = nullptr;
    QLabel* m_diceSummary = nullptr;
    QLabel* m_verdict = nullptr;
    DiceChart* m_chart = nullptr;
    unsigned m_generation = 0;
    std::size_t m_shown = 0; // lines of the book in the list
};

// Opens the log window beside the board, or brings the open one forward.
frm_Naplo* showLogWindow(const GameState& state, GameLog& log, QWidget* board);

} // namespace vk

#pragma once

// What the mortgage and trade dialogs share: the report list of a player's
// properties ("No.", "Telek neve", "Értéke", "Ház db") and the blinking of the
// selected property's square on the board.

#include "finance/holding_rows.h"

#include <QTimer>
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QKeyEvent;
class QRect;
class QTreeWidgetItem;
class QWidget;

namespace vk {

class BoardModel;

// A report list that tells when the player chooses a row: a click, also on
// the row already chosen, or a row selected with the keys. Only the player
// chooses: a selection the list moves by itself (a row taken away, the list
// filled anew) or that the focus brings chooses nothing.
class ReportList : public QTreeWidget {
public:
    ReportList(QWidget* parent, const char* objectName, const QRect& place);
    void setOnRowChosen(std::function<void(QTreeWidgetItem*)> chosen) { m_chosen = std::move(chosen); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void(QTreeWidgetItem*)> m_chosen;
    bool m_keying = false; // a selection changed now was moved by the player's key
};

// Replaces every row; nothing is selected afterwards.
void fillReportList(QTreeWidget* list, const std::vector<HoldingRow>& rows);
// Takes the row of a record away; as after a fill, nothing is selected.
void removeReportRow(QTreeWidget* list, int record);
// Rewrites a row in place.
void setReportRow(QTreeWidgetItem* item, const HoldingRow& row);
// The record number a row stands for; 0 for none.
int recordOf(const QTreeWidgetItem* item);
QTreeWidgetItem* rowOfRecord(QTreeWidget* list, int record);

// Blinks one square of the board, every 500 ms, between its own colour and
// light grey, and gives it its own colour back when it stops.
class SquareBlinker {
public:
    explicit SquareBlinker(BoardModel& board);
    SquareBlinker(const SquareBlinker&) = delete;
    SquareBlinker& operator=(const SquareBlinker&) = delete;
    ~SquareBlinker();

    // Stops any other square first.
    void start(int square);
    // The chosen row's square blinks from now on; false when it already
    // does (the row chosen again), which changes nothing.
    bool follow(int square);
    void stop();
    bool running() const { return m_square >= 0; }
    int square() const { return m_square; } // -1 while nothing blinks
    void tick();

private:
    BoardModel& m_board;
    QTimer m_timer;
    int m_square = -1;
    std::uint32_t m_saved = 0;
};

} // namespace vk

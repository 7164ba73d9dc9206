// One whole game through the real windows, offscreen: the board window and
// every dialog as the program opens them (Session, GameWindows), the real
// turn cycle, the file-backed table and the save files in a temporary working
// folder. Only what cannot run unattended is scripted: the message boxes (a
// recording prompter with listed answers) and the card draws. The dice are
// typed into the manual-dice window, as a player can choose to.
//
// A driver watches for modal windows and performs the next listed step on
// each; a window nobody expected fails the test with its name and is closed,
// so the suite never hangs on it.

#include "game/board_model.h"
#include "game/game_state.h"
#include "saves/save_records.h"
#include "text/money.h"
#include "text/text.h"
#include "support/fakes.h"
#include "ui/app/session.h"
#include "ui/board/board_window.h"
#include "ui/board/name_dialog.h"
#include "ui/finance/dialog_helpers.h"
#include "ui/ui_game.h"

#include <QApplication>
#include <QChartView>
#include <QLineSeries>
#include <QTableWidget>
#include <QDeadlineTimer>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vk {
namespace {

using test::clickRow;
using test::control;

// ---------------------------------------------------------------- keys

// A key as the keyboard sends it: to the widget that has the focus in
// `window`, or to the window itself.
QWidget* focusIn(QWidget* window) {
    QWidget* focus = window->focusWidget();
    return focus ? focus : window;
}

// Typed text: each character goes to wherever the focus is by then, since
// some boxes hand the focus on by themselves.
void type(QWidget* window, const QString& text) {
    for (const QChar c : text) {
        QWidget* target = focusIn(window);
        QKeyEvent down(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &up);
    }
}

void key(QWidget* window, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focusIn(window), k, modifiers);
}

// A button pressed from the keyboard: tabbed to, then Space.
void press(QWidget* window, const char* button) {
    auto* b = control<QAbstractButton>(window, button);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button << " cannot be pressed";
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, Qt::Key_Space);
}

QString labelText(QWidget* window, const char* name) {
    auto* label = control<QLabel>(window, name);
    return label ? label->text() : QString();
}

// What the statistics window shows: the players' columns, the rent each
// received, and the last point of each player's cash and wealth lines.
struct ShownStatistics {
    QStringList names;
    QStringList rentReceived;
    std::vector<std::int64_t> lastCash;
    std::vector<std::int64_t> lastWealth;
};

ShownStatistics readStatistics(QDialog* window) {
    ShownStatistics shown;
    auto* table = control<QTableWidget>(window, "grd_Statisztika");
    if (!table)
        return shown;
    for (int c = 0; c < table->columnCount(); ++c) {
        shown.names << table->horizontalHeaderItem(c)->text();
        shown.rentReceived << table->item(1, c)->text();
    }
    for (const auto& [chart, out] : {std::pair{"cht_Keszpenz", &shown.lastCash}, std::pair{"cht_Vagyon", &shown.lastWealth}}) {
        auto* view = control<QChartView>(window, chart);
        if (!view)
            continue;
        for (int n = 1; n <= table->columnCount(); ++n) {
            QLineSeries* series = nullptr;
            for (QAbstractSeries* any : view->chart()->series())
                if (any->objectName() == QString("ser_%1").arg(n))
                    series = qobject_cast<QLineSeries*>(any);
            out->push_back(series && series->count() > 0 ? static_cast<std::int64_t>(series->points().back().y()) : -1);
        }
    }
    return shown;
}

// ---------------------------------------------------------------- the driver

using Action = std::function<void(QDialog*)>;

struct Step {
    QString window; // object name: the form's own name
    Action act;
};

// Performs the listed steps on the modal windows as they open, one step a
// window, in order.
class WindowDriver {
public:
    WindowDriver() {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start(2);
    }

    void expect(const char* window, Action act = {}) {
        m_steps.push_back({QString::fromLatin1(window), std::move(act)});
    }
    bool allDone() const { return m_steps.empty(); }
    QString nextWindow() const { return m_steps.empty() ? QString("(none)") : m_steps.front().window; }
    void clear() { m_steps.clear(); }

private:
    void poll() {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window || window == m_handled || !window->isVisible() || m_busy)
            return;
        m_handled = window;
        m_busy = true;
        if (m_steps.empty() || m_steps.front().window != window->objectName()) {
            ADD_FAILURE() << "window " << window->objectName().toStdString() << " opened, expected "
                          << nextWindow().toStdString();
            window->done(QDialog::Rejected);
        } else {
            const Step step = m_steps.front();
            m_steps.pop_front();
            if (step.act)
                step.act(window);
            // A step must leave its window closed, else the game waits forever.
            if (window->isVisible()) {
                ADD_FAILURE() << "window " << window->objectName().toStdString()
                              << " still open after its step";
                window->done(QDialog::Rejected);
            }
        }
        m_busy = false;
    }

    QTimer m_poll;
    std::deque<Step> m_steps;
    QPointer<QDialog> m_handled;
    bool m_busy = false;
};

// ---------------------------------------------------------------- file bytes

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int16_t int16At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::int16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

std::int32_t int32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::int32_t>(std::uint32_t{bytes.at(at)} | std::uint32_t{bytes.at(at + 1)} << 8 |
                                     std::uint32_t{bytes.at(at + 2)} << 16 |
                                     std::uint32_t{bytes.at(at + 3)} << 24);
}

std::string textAt(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t width) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + width));
}

// The three fields of a table record that play changes, as the file holds them.
struct Holding {
    std::int16_t owner = 0;
    std::int16_t houses = 0;
    std::int16_t mortgaged = 0;
    friend bool operator==(const Holding&, const Holding&) = default;
};

std::ostream& operator<<(std::ostream& out, const Holding& h) {
    return out << "{owner " << h.owner << ", houses " << h.houses << ", mortgaged " << h.mortgaged << "}";
}

constexpr std::size_t RecordSize = 65;
constexpr int Records = 39;

Holding holdingAt(const std::vector<std::uint8_t>& table, int record) {
    const std::size_t at = (record - 1) * RecordSize;
    return {int16At(table, at + 31), int16At(table, at + 33), int16At(table, at + 29)};
}

// Every record of a table file against the holdings the route leaves; the
// records not listed belong to the bank, without houses or mortgage.
void expectTable(const std::string& path, const std::map<int, Holding>& held) {
    SCOPED_TRACE(path);
    const std::vector<std::uint8_t> table = fileBytes(path);
    ASSERT_EQ(table.size(), Records * RecordSize);
    for (int n = 1; n <= Records; ++n) {
        const auto it = held.find(n);
        EXPECT_EQ(holdingAt(table, n), it == held.end() ? Holding{} : it->second) << "record " << n;
    }
}

// Names, prices and rents: everything but the holdings, which play must
// never touch.
std::vector<std::uint8_t> withoutHoldings(std::vector<std::uint8_t> table) {
    for (std::size_t at = 0; at + RecordSize <= table.size(); at += RecordSize)
        for (std::size_t field : {29u, 31u, 33u})
            table[at + field] = table[at + field + 1] = 0;
    return table;
}

// ---------------------------------------------------------------- the game

// The number that draws card `card` (1-15) of a deck: int(15 r + 1).
double cardDraw(int card) { return (card - 0.5) / 15; }

constexpr int Anna = 1, Bela = 2, Cili = 3;

constexpr Holding Owned(int owner, int houses = 0) { return {std::int16_t(owner), std::int16_t(houses), 0}; }
constexpr Holding Mortgaged(int owner) { return {std::int16_t(owner), 0, -1}; }

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        tabla = std::make_unique<Tabla>(session.game, session.turn, session.timers);
        session.setBoardWindow(tabla.get());
        tabla->show();
        activateBoard();
    }

    void TearDown() override {
        // Whatever a failure left open is closed, so the next test starts clean.
        driver.clear();
        while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            open->done(QDialog::Rejected);
        if (PlayName* names = tabla->nameDialog())
            names->hide();
    }

    GameState& state() { return session.state; }
    BoardModel& board() { return session.board; }

    void activateBoard() {
        if (tabla->isActiveWindow())
            return;
        tabla->activateWindow();
        QApplication::setActiveWindow(tabla.get());
        const QDeadlineTimer deadline(2000);
        while (!tabla->isActiveWindow() && !deadline.hasExpired())
            QApplication::processEvents();
        ASSERT_TRUE(tabla->isActiveWindow());
    }

    // A key pressed while the board has the keyboard.
    void boardKey(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        activateBoard();
        key(tabla.get(), k, modifiers);
    }

    // A menu opened with Alt and its letter, then an item chosen by its key.
    void menu(Qt::Key title, Qt::Key item) {
        boardKey(title, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << "no menu opened";
        QTest::keyClick(popup, item);
        QApplication::processEvents();
    }

    // Runs the event loop until `done` holds; false after a few seconds.
    static bool waitFor(const std::function<bool()>& done, int ms = 4000) {
        const QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

    // Runs the event loop until every listed window has come and gone and the
    // board waits for the next key, failing instead of hanging. A button's
    // access key presses it a moment later, so the windows are waited for.
    void settle(const char* what) {
        const auto waiting = [this] {
            return driver.allDone() && !QApplication::activeModalWidget() &&
                   !session.timers.enabled(TimerId::Dice) && !session.timers.enabled(TimerId::Step);
        };
        if (!waitFor(waiting)) {
            stuck = true;
            ADD_FAILURE() << what << ": the game did not settle; next window expected: "
                          << driver.nextWindow().toStdString();
            session.timers.setEnabled(TimerId::Dice, false);
            session.timers.setEnabled(TimerId::Step, false);
            if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                open->done(QDialog::Rejected);
        }
        driver.clear();
    }

    // The dice typed into the manual-dice window as a player types them.
    void expectDice(int die1, int die2) {
        driver.expect("frm_HandPlay", [die1, die2](QDialog* w) {
            type(w, QString::number(die1));
            type(w, QString::number(die2));
            key(w, Qt::Key_Return);
        });
    }

    // One press of Space by the current player with the typed dice; `windows`
    // lists what the landing opens.
    void roll(const char* what, int die1, int die2, const std::function<void()>& windows = {}) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(stuck) << what << ": not tried, the game is stuck";
        ASSERT_TRUE(board().rollEnabled()) << what;
        expectDice(die1, die2);
        if (windows)
            windows();
        boardKey(Qt::Key_Space);
        settle(what);
    }

    // A press of Space that opens windows without a roll (jail, debts).
    void pressSpace(const char* what, const std::function<void()>& windows) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(stuck) << what << ": not tried, the game is stuck";
        windows();
        boardKey(Qt::Key_Space);
        settle(what);
    }

    void expectCard(const char* form, const char* button = nullptr) {
        driver.expect(form, [button](QDialog* w) {
            if (button)
                press(w, button);
            press(w, "cmd_Vissza");
        });
    }
    void buy(const char* form) { expectCard(form, "cmd_Megvesz"); }
    void pass(const char* form) { expectCard(form); }

    void expectPlayer(int n, int square, std::int32_t cash) {
        EXPECT_EQ(state().playerPosition[n], square) << "player " << n;
        EXPECT_EQ(state().playerCash[n], cash) << "player " << n;
    }

    std::vector<std::string> messageTitles() const {
        std::vector<std::string> titles;
        for (const test::ShownMessage& m : prompter.messages)
            titles.push_back(m.title);
        return titles;
    }

    test::TempDir work;
    test::FakePrompter prompter;
    test::ScriptedRandom random;
    Session session{Paths{VARKONDA_GAME_DIR, work.path().string()}, SessionSeams{&prompter, &random}};
    std::unique_ptr<Tabla> tabla;
    WindowDriver driver;
    // Once the game is stuck, every later step would only wait in vain.
    bool stuck = false;
};

TEST_F(EndToEnd, ThreePlayersToTheEndOfTheGame) {
    // ---- set-up, all from the keyboard
    menu(Qt::Key_J, Qt::Key_3);
    PlayName* names = tabla->nameDialog();
    ASSERT_NE(names, nullptr);
    ASSERT_TRUE(names->isVisible());
    type(names, "Anna");
    key(names, Qt::Key_Tab);
    type(names, "Béla");
    key(names, Qt::Key_Tab);
    type(names, "Cili");
    key(names, Qt::Key_Return);
    ASSERT_FALSE(names->isVisible());
    ASSERT_EQ(state().playerCount, 3);
    EXPECT_EQ(state().playerName[Bela], "Béla");

    menu(Qt::Key_B, Qt::Key_K); // typed dice
    ASSERT_EQ(state().typedDice, true);
    boardKey(Qt::Key_F5); // silence
    ASSERT_EQ(state().soundOn, false);
    menu(Qt::Key_B, Qt::Key_S); // the speed sliders, both to the fast end
    for (const char* slider : {"Slider1", "Slider2"})
        QTest::keyClick(control<QSlider>(tabla.get(), slider), Qt::Key_Home);
    EXPECT_EQ(board().stepSpeed(), 1);
    boardKey(Qt::Key_E, Qt::AltModifier); // "&Elrejt"
    EXPECT_TRUE(waitFor([&] { return control<QGroupBox>(tabla.get(), "Frame1")->isHidden(); }));

    // ---- round 1: a card walk to a railway, a railway, a street
    random.values = {cardDraw(9)}; // Meglepetés: on to the Keleti pályaudvar
    roll("Anna to the surprise square", 3, 4, [&] {
        driver.expect("frmTip", [](QDialog* w) {
            EXPECT_EQ(labelText(w, "Label1"), "Meglepetés-kártya");
            EXPECT_TRUE(labelText(w, "lblTipText").contains("Keleti")) << labelText(w, "lblTipText").toStdString();
            press(w, "cmdOK");
        });
        buy("frm_vasut");
    });
    expectPlayer(Anna, 35, 13000);
    roll("Béla to Déli Pu.", 2, 3, [&] { buy("frm_vasut"); });
    expectPlayer(Bela, 5, 13000);
    roll("Cili to Török udvar", 1, 2, [&] { buy("frm_Telek"); });
    expectPlayer(Cili, 3, 14300);

    // ---- round 2: two doubles buy a whole group, the third sends to jail
    roll("Anna's first double", 1, 1, [&] { buy("frm_Telek"); });
    expectPlayer(Anna, 37, 9500);
    roll("Anna's second double", 1, 1, [&] { buy("frm_Telek"); });
    expectPlayer(Anna, 39, 5500);
    roll("Anna's third double", 2, 2);
    expectPlayer(Anna, 10, 5500);
    EXPECT_EQ(state().playerInJail[Anna], true);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.back().title, " BÖRTÖN !");
    EXPECT_NE(prompter.messages.back().text.find("ANNA barátunknak"), std::string::npos);
    EXPECT_NE(prompter.messages.back().text.find("három azonos dobás"), std::string::npos);
    EXPECT_EQ(state().currentPlayer, Bela);

    roll("Béla to the electricity works", 3, 4, [&] { buy("frm_elektro"); });
    expectPlayer(Bela, 12, 11500);
    roll("Cili to Janus Pannonius út", 5, 6, [&] { pass("frm_Telek"); });
    expectPlayer(Cili, 14, 14300);

    // ---- a save into the first slot
    driver.expect("frm_FileMent", [](QDialog* w) {
        control<QLineEdit>(w, "Text1_0")->setFocus(Qt::MouseFocusReason);
        type(w, "Első játszma");
        press(w, "Option1_0");
        press(w, "cmd_ment");
    });
    boardKey(Qt::Key_F3);
    settle("save");

    // ---- played on: Anna pays her way out and buys a street
    pressSpace("Anna pays the fine", [&] { driver.expect("frm_borton", [](QDialog* w) { press(w, "cmd_fizet"); }); });
    expectPlayer(Anna, 10, 5000);
    EXPECT_EQ(state().playerInJail[Anna], false);
    roll("Anna to Bethlen utca", 4, 5, [&] { buy("frm_Telek"); });
    expectPlayer(Anna, 19, 3000);

    // ---- ... and the saved slot loaded back: Anna is in jail again
    driver.expect("frm_FileBetolt", [](QDialog* w) {
        press(w, "Option1_0");
        press(w, "cmd_Betolt");
    });
    boardKey(Qt::Key_F4);
    settle("load");
    expectPlayer(Anna, 10, 5500);
    EXPECT_EQ(state().playerInJail[Anna], true);
    EXPECT_EQ(state().jailTurnsLeft[Anna], 3);
    EXPECT_EQ(state().currentPlayer, Anna);
    EXPECT_EQ(board().ownerMark(19), "") << "Bethlen utca was bought after the save";
    EXPECT_EQ(board().ownerMark(39), "1");

    pressSpace("Anna pays the fine again", [&] { driver.expect("frm_borton", [](QDialog* w) { press(w, "cmd_fizet"); }); });
    expectPlayer(Anna, 10, 5000);
    roll("Anna passes Bethlen utca by", 4, 5, [&] { pass("frm_Telek"); });
    expectPlayer(Anna, 19, 5000);

    // ---- a trade: Béla buys the Keleti pályaudvar dear
    driver.expect("frm_AdVet", [](QDialog* w) {
        press(w, "Op_PlayerElado_1");
        press(w, "Op_PlayerVevo_2");
        clickRow(control<QTreeWidget>(w, "ListView1"), 35);
        auto* price = control<QLineEdit>(w, "tx_ar");
        EXPECT_EQ(price->text(), "2000");
        price->setFocus(Qt::TabFocusReason);
        QTest::keyClick(price, Qt::Key_A, Qt::ControlModifier);
        type(w, "10000");
        press(w, "cmd_Eladas");
        press(w, "cmd_Vissza");
    });
    boardKey(Qt::Key_A, Qt::AltModifier);
    settle("trade");
    expectPlayer(Anna, 19, 15000);
    expectPlayer(Bela, 12, 1500);
    EXPECT_EQ(board().ownerMark(35), "2");

    // Too poor to buy, Béla only looks.
    roll("Béla to Móra park", 4, 5, [&] {
        driver.expect("frm_Telek", [](QDialog* w) {
            EXPECT_FALSE(control<QPushButton>(w, "cmd_Megvesz")->isEnabled());
            press(w, "cmd_Vissza");
        });
    });
    expectPlayer(Bela, 21, 1500);

    // ---- a mortgage from the board before Cili's roll
    driver.expect("frm_Zalog", [](QDialog* w) {
        clickRow(control<QTreeWidget>(w, "ListView1"), 3);
        press(w, "cmd_Zalogba");
        press(w, "Command1");
    });
    boardKey(Qt::Key_Z, Qt::AltModifier);
    settle("mortgage");
    expectPlayer(Cili, 14, 14650);
    roll("Cili to Északi Pu.", 5, 6, [&] { pass("frm_vasut"); });
    expectPlayer(Cili, 25, 14650);

    // ---- round 4
    roll("Anna to the water works", 4, 5, [&] { pass("frm_elektro"); });
    expectPlayer(Anna, 28, 15000);
    roll("Béla to Gárdonyi út", 3, 5, [&] { pass("frm_Telek"); });
    expectPlayer(Bela, 29, 1500);
    random.values = {cardDraw(7)}; // Szerencse: 500 Ft
    roll("Cili to the luck square", 3, 5, [&] {
        driver.expect("frmTip", [](QDialog* w) {
            EXPECT_EQ(labelText(w, "Label1"), "Szerencse-kártya");
            EXPECT_TRUE(labelText(w, "lblTipText").contains("500 Ft")) << labelText(w, "lblTipText").toStdString();
            press(w, "cmdOK");
        });
    });
    expectPlayer(Cili, 33, 15150);

    // ---- round 5: a hotel on Dunakorzó, and both others pay its rent
    roll("Anna builds on Dunakorzó", 5, 6, [&] {
        driver.expect("frm_Telek", [](QDialog* w) {
            for (int house = 0; house < 5; ++house)
                type(w, "2"); // the second row of the building frame: Dunakorzó
            EXPECT_EQ(labelText(w, "lb_HazDb"), "Szálloda");
            press(w, "cmd_Vissza");
        });
    });
    expectPlayer(Anna, 39, 5000);
    roll("Béla lands on the hotel", 4, 6, [&] { pass("frm_Telek"); });
    expectPlayer(Bela, 39, 1500 - 20250);
    roll("Cili lands on the hotel", 2, 4, [&] { pass("frm_Telek"); });
    expectPlayer(Cili, 39, 15150 - 20250);
    expectPlayer(Anna, 39, 5000 + 2 * 20250);
    roll("Anna passes START", 3, 4, [&] { pass("frm_Telek"); });
    expectPlayer(Anna, 6, 47500);

    // ---- round 6: two debts nobody can pay
    prompter.answers = {Answer::Yes, Answer::Yes};
    pressSpace("Béla goes bankrupt", [&] {
        driver.expect("frm_Zalog", [](QDialog* w) {
            auto* list = control<QTreeWidget>(w, "ListView1");
            EXPECT_EQ(test::listedRecords(list), (std::vector<int>{5, 12, 35}));
            for (int record : {5, 12, 35}) {
                clickRow(list, record);
                press(w, "cmd_Zalogba");
            }
            press(w, "Command1");
        });
        driver.expect("frm_AdVet", [](QDialog* w) { press(w, "cmd_Vissza"); });
        driver.expect("frm_csod", [](QDialog* w) { press(w, "cmd_csod"); });
    });
    expectPlayer(Bela, 39, -20250 + 1500 + 1000 + 750 + 1000);
    EXPECT_FALSE(board().tokenShown(Bela));
    EXPECT_EQ(state().currentPlayer, Cili);

    QString winnerText;
    ShownStatistics statistics;
    pressSpace("Cili goes bankrupt and the game ends", [&] {
        driver.expect("frm_Zalog", [](QDialog* w) {
            EXPECT_EQ(control<QTreeWidget>(w, "ListView1")->topLevelItemCount(), 0);
            press(w, "Command1");
        });
        driver.expect("frm_AdVet", [](QDialog* w) { press(w, "cmd_Vissza"); });
        driver.expect("frm_csod", [](QDialog* w) { press(w, "cmd_csod"); });
        driver.expect("frm_vege", [&winnerText, &statistics](QDialog* w) {
            winnerText = labelText(w, "lb_PlayNeve") + "|" + labelText(w, "Label1");
            // The statistics open over the game-end window and close again.
            QTimer::singleShot(0, [&statistics] {
                auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_TRUE(window);
                ASSERT_EQ(window->objectName(), "frm_Statisztika");
                statistics = readStatistics(window);
                window->reject();
            });
            press(w, "cmd_Statisztika");
            press(w, "cmd_end");
        });
    });
    EXPECT_FALSE(board().tokenShown(Cili));
    EXPECT_TRUE(board().tokenShown(Anna));
    EXPECT_FALSE(board().rollEnabled());
    // Holdings are valued from the table the loaded game plays on.
    EXPECT_EQ(winnerText.toStdString(), "Anna|Nyerte meg, vagyona készpénzben:\n" + formatMoney(47500) +
                                            "\nIngatlanokban pedig: \n" +
                                            formatMoneyWide(3500 + 4000 + 5 * 2000) +
                                            "\n\nRemélem azért nem bízod el magad...");

    // The statistics at the end tell the game's own figures: everybody's
    // cash as the game ended, and Anna's wealth with her holdings.
    EXPECT_EQ(statistics.names, (QStringList{"Anna", "Béla", "Cili"}));
    for (int n = Anna; n <= Cili; ++n)
        EXPECT_EQ(statistics.lastCash[n - 1], state().playerCash[n]) << "player " << n;
    EXPECT_EQ(statistics.lastWealth[0], 47500 + 3500 + 4000 + 5 * 2000);
    const std::int64_t annasRent = session.log->book().statistics.player[Anna].rentReceived;
    EXPECT_GT(annasRent, 0);
    EXPECT_EQ(statistics.rentReceived.value(0), QString::fromStdString(trimmed(formatMoney(annasRent))));

    // The messages of the game, in order: the jail of three doubles and the
    // two questions of the debts.
    EXPECT_EQ(messageTitles(), (std::vector<std::string>{" BÖRTÖN !", " C S Ő D ! ", " C S Ő D ! "}));
    EXPECT_TRUE(random.values.empty());

    // ---- the files
    // The loaded game played on its own copy of the slot's table.
    expectTable(work.file("PlayTab.dat"), {{3, Mortgaged(Cili)},
                                           {5, Mortgaged(Bela)},
                                           {12, Mortgaged(Bela)},
                                           {35, Mortgaged(Bela)},
                                           {37, Owned(Anna)},
                                           {39, Owned(Anna, 5)}});
    // The slot holds the table as it was saved; the game set up from the
    // menus played on in the master table until the load.
    const std::map<int, Holding> atSave{{3, Owned(Cili)}, {5, Owned(Bela)}, {12, Owned(Bela)},
                                        {35, Owned(Anna)}, {37, Owned(Anna)}, {39, Owned(Anna)}};
    expectTable(work.file("SaveTab0.dat"), atSave);
    std::map<int, Holding> atLoad = atSave;
    atLoad[19] = Owned(Anna);
    expectTable(work.file("SaveTab.dat"), atLoad);
    // Names, prices and rents are the same in every copy.
    const auto names0 = withoutHoldings(fileBytes(work.file("SaveTab.dat")));
    EXPECT_EQ(withoutHoldings(fileBytes(work.file("SaveTab0.dat"))), names0);
    EXPECT_EQ(withoutHoldings(fileBytes(work.file("PlayTab.dat"))), names0);
    EXPECT_EQ(textAt(names0, 38 * RecordSize, 9), "Dunakorz\xF3"); // cp1250
    EXPECT_EQ(int32At(names0, 38 * RecordSize + 25), 4000);

    // The slot index: the name typed, the slot's file, the time of the save.
    const std::vector<std::uint8_t> index = fileBytes(work.file("SFile.dat"));
    ASSERT_EQ(index.size(), SaveIndexSize);
    EXPECT_EQ(textAt(index, 0, 50), "Els\xF5 j\xE1tszma" + std::string(38, ' '));
    EXPECT_EQ(textAt(index, 50, 50), "SavePlay0.dat" + std::string(37, ' '));
    const std::string savedAt = textAt(index, 100, 50);
    EXPECT_TRUE(QRegularExpression("^\\d{4}\\.\\d\\d\\.\\d\\d - \\d\\d:\\d\\d:\\d\\d +$")
                    .match(QString::fromLatin1(savedAt))
                    .hasMatch())
        << savedAt;
    EXPECT_EQ(textAt(index, 150, 600), std::string(600, ' ')) << "the other slots stay empty";

    // The player state of the slot: Anna to pay her way out of jail.
    const std::vector<std::uint8_t> saved = fileBytes(work.file("SavePlay0.dat"));
    ASSERT_EQ(saved.size(), SavedGameSize);
    const auto players16 = [&](std::size_t at) {
        return std::vector<std::int16_t>{int16At(saved, at), int16At(saved, at + 2), int16At(saved, at + 4),
                                         int16At(saved, at + 6)};
    };
    EXPECT_EQ(int16At(saved, 0), Anna);                                        // currentPlayer
    EXPECT_EQ(players16(10), (std::vector<std::int16_t>{-1, -1, -1, 0}));     // playerInGame
    EXPECT_EQ(players16(18), (std::vector<std::int16_t>{10, 12, 14, 0}));           // playerPosition
    EXPECT_EQ(players16(26), (std::vector<std::int16_t>{0, 0, 0, 0}));              // jailFreeCards
    EXPECT_EQ(int16At(saved, 34), 0);                                               // doublesRolled
    EXPECT_EQ(players16(36), (std::vector<std::int16_t>{-1, 0, 0, 0}));       // playerInJail
    EXPECT_EQ(int16At(saved, 44), 0);                                               // doublesCount
    EXPECT_EQ(players16(48), (std::vector<std::int16_t>{3, 0, 0, 0}));              // jailTurnsLeft
    EXPECT_EQ(textAt(saved, 201, 30), "Anna" + std::string(26, ' '));
    EXPECT_EQ(textAt(saved, 231, 30), "B\xE9la" + std::string(26, ' '));
    EXPECT_EQ(textAt(saved, 261, 30), "Cili" + std::string(26, ' '));
    EXPECT_EQ(int16At(saved, 321), 3); // playerCount
    EXPECT_EQ(int32At(saved, 323), 5500);
    EXPECT_EQ(int32At(saved, 327), 11500);
    EXPECT_EQ(int32At(saved, 331), 14300);
    EXPECT_EQ(players16(339), (std::vector<std::int16_t>{1, 0, 0, 0})); // timesJailed
}

} // namespace
} // namespace vk

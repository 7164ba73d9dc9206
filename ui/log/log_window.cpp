/*
 * Shows the game log and the dice statistics on two tabs of a tool window. The window registers a
 * callback with the GameLog; on a change logChanged either appends the new lines or rebuilds the
 * list, and both ways end in refreshDice. List rows match the lines of the log one to one, because
 * the player filter hides rows and does not remove them. Copying and saving work from the list, so
 * they follow the filter. The game state and the log are held by reference and must outlive the
 * window.
 */
#include "ui/log/log_window.h"

#include "game/game_state.h"
#include "record/dice_record.h"
#include "record/game_log.h"
#include "text/text.h"
#include "ui/art/token_art.h"
#include "ui/common/accessible.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"
#include "ui/log/player_colour.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vk {

namespace {

// Each list item carries its line's player number under this role, so applyFilter can work without
// going back to the log.
constexpr int PlayerRole = Qt::UserRole + 1;

// Hungarian style, with a decimal comma: number(2.5, 1) gives "2,5".
QString number(double value, int decimals) { return QLocale(QLocale::Hungarian).toString(value, 'f', decimals); }

} // namespace

// The sums as bars, with a mark where fair dice would put each.
class DiceChart : public QWidget {
public:
    explicit DiceChart(QWidget* parent) : QWidget(parent) {
        setObjectName("pic_Kockak");
        setMinimumHeight(140);
    }
    void setTally(const DiceTally& tally) {
        m_tally = tally;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const std::int64_t n = m_tally.rolls();
        // Starting at 1 keeps the divisions below from dividing by zero before the first roll. The
        // expected counts take part in the maximum too, so that a mark above the tallest bar still
        // fits.
        double top = 1.0;
        for (int s = LowestSum; s <= HighestSum; ++s)
            top = std::max({top, static_cast<double>(m_tally.sums[static_cast<std::size_t>(s)]), expectedCount(n, s)});
        const QFontMetrics fm(font());
        const int base = height() - fm.height() - 4;
        // The 11 has to equal HighestSum - LowestSum + 1, the number of bars drawn, or they would
        // not fill the width exactly.
        const double slot = width() / 11.0;
        for (int s = LowestSum; s <= HighestSum; ++s) {
            const double x = (s - LowestSum) * slot;
            const double count = static_cast<double>(m_tally.sums[static_cast<std::size_t>(s)]);
            // The tallest value stops 6 pixels below the top edge. With top at 10, a count of 5
            // gives a bar of half of base - 6.
            const double h = (base - 6) * count / top;
            p.fillRect(QRectF(x + slot * 0.2, base - h, slot * 0.6, h), QColor(0x1F, 0x4F, 0xD0));
            const double e = base - (base - 6) * expectedCount(n, s) / top;
            p.setPen(QPen(QColor(0xD8, 0x1E, 0x1E), 2));
            p.drawLine(QPointF(x + slot * 0.1, e), QPointF(x + slot * 0.9, e));
            p.setPen(Qt::black);
            p.drawText(QRectF(x, base + 2, slot, fm.height()), Qt::AlignCenter, QString::number(s));
        }
        p.setPen(Qt::gray);
        p.drawLine(0, base, width(), base);
    }

private:
    DiceTally m_tally;
};

frm_Naplo::frm_Naplo(const GameState& state, GameLog& log, QWidget* board)
    : QWidget(board, Qt::Tool), m_state(state), m_log(log) {
    setObjectName("frm_Naplo");
    // Closing destroys the window, which also takes its callback off the log; showLogWindow builds
    // a new one the next time.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Napló");
    resize(px(7200), px(7800));

    auto* outer = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("tab_Naplo");
    outer->addWidget(m_tabs);

    // The log.
    auto* logPage = new QWidget(m_tabs);
    auto* logLayout = new QVBoxLayout(logPage);
    auto* filterRow = new QHBoxLayout;
    auto* filterLabel = new QLabel("&Játékos:", logPage);
    m_filter = new QComboBox(logPage);
    m_filter->setObjectName("cmb_Jatekos");
    filterLabel->setBuddy(m_filter);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_filter, 1);
    logLayout->addLayout(filterRow);
    m_list = new QListWidget(logPage);
    m_list->setObjectName("lst_Naplo");
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Lets the list measure one row for all, which matters in a long log; it holds because lines
    // do not wrap.
    m_list->setUniformItemSizes(true);
    m_list->setWordWrap(false);
    nameControl(m_list, "A játék eseményei");
    logLayout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton("&Másolás", logPage);
    copy->setObjectName("cmd_Masolas");
    auto* save = new QPushButton("M&entés…", logPage);
    save->setObjectName("cmd_Mentes");
    auto* close = new QPushButton("&Bezár", logPage);
    close->setObjectName("cmd_Bezar");
    for (QPushButton* b : {copy, save, close}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // The gap goes in after the second button, which leaves the closing button alone at the right.
    buttons->insertStretch(2);
    logLayout->addLayout(buttons);
    m_tabs->addTab(logPage, "Nap&ló");

    // The dice.
    auto* dicePage = new QWidget(m_tabs);
    auto* diceLayout = new QVBoxLayout(dicePage);
    auto* diceRow = new QHBoxLayout;
    auto* diceLabel = new QLabel("Já&tékos:", dicePage);
    m_dicePlayer = new QComboBox(dicePage);
    m_dicePlayer->setObjectName("cmb_KockaJatekos");
    diceLabel->setBuddy(m_dicePlayer);
    diceRow->addWidget(diceLabel);
    diceRow->addWidget(m_dicePlayer, 1);
    diceLayout->addLayout(diceRow);
    // One row for each sum, from LowestSum in row 0; refreshDice relies on this when it turns a
    // sum into a row.
    m_sums = new QTableWidget(HighestSum - LowestSum + 1, 4, dicePage);
    m_sums->setObjectName("tbl_Kockak");
    nameControl(m_sums, "A dobott összegek");
    m_sums->setHorizontalHeaderLabels({"Összeg", "Dobás", "Várható", "Kézi"});
    m_sums->verticalHeader()->setVisible(false);
    m_sums->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sums->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    diceLayout->addWidget(m_sums, 2);
    m_chart = new DiceChart(dicePage);
    diceLayout->addWidget(m_chart, 1);
    m_diceSummary = new QLabel(dicePage);
    m_diceSummary->setObjectName("lb_Dobasok");
    m_diceSummary->setTextFormat(Qt::PlainText);
    m_diceSummary->setWordWrap(true);
    diceLayout->addWidget(m_diceSummary);
    m_verdict = new QLabel(dicePage);
    m_verdict->setObjectName("lb_Itelet");
    m_verdict->setTextFormat(Qt::PlainText);
    m_verdict->setWordWrap(true);
    QFont bold = m_verdict->font();
    bold.setBold(true);
    m_verdict->setFont(bold);
    diceLayout->addWidget(m_verdict);
    m_tabs->addTab(dicePage, "&Kockák");

    // Both combos are still empty here. refillPlayerCombos fills them with signals blocked, so
    // these two run for a later choice only.
    connect(m_filter, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
    connect(m_dicePlayer, &QComboBox::currentIndexChanged, this, [this] { refreshDice(); });
    connect(copy, &QPushButton::clicked, this, [this] { copyLines(); });
    connect(save, &QPushButton::clicked, this, [this] { saveToFile(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* copyKey = new QShortcut(QKeySequence::Copy, m_list);
    // The shortcut works only while the list has the focus. It takes the place of the view's own
    // copy key, which would copy just the current row.
    copyKey->setContext(Qt::WidgetShortcut);
    connect(copyKey, &QShortcut::activated, this, [this] { copyLines(); });
    auto* escape = new QShortcut(Qt::Key_Escape, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // Registered only now because logChanged uses the widgets made above. The rebuild then brings
    // in the lines logged before the window was opened.
    m_log.setChanged([this] { logChanged(); });
    rebuildLines();
    m_list->setFocus();
}

// The callback captures this, so it has to be taken off before the window is gone.
frm_Naplo::~frm_Naplo() { m_log.setChanged({}); }

void frm_Naplo::logChanged() {
    // With 40 lines shown, a log of 42 in the same generation gets two appended, while a log of 3
    // means the shown lines no longer match and the list starts over. An unchanged number of lines
    // adds nothing but still refreshes the dice.
    if (m_log.generation() != m_generation || m_log.book().lines.size() < m_shown)
        rebuildLines();
    else
        appendLines();
}

void frm_Naplo::refillPlayerCombos() {
    for (QComboBox* combo : {m_filter, m_dicePlayer}) {
        // The choice is remembered by player number, not by row, since the rows can change. A
        // combo not yet filled has no data and counts as 0, "Mindenki".
        const int player = combo->currentData().isValid() ? combo->currentData().toInt() : 0;
        // Without this, clear() and the first addItem would run applyFilter or refreshDice on a
        // half-filled combo.
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItem("Mindenki", 0);
        for (int n = 1; n <= MaxPlayers; ++n) {
            // Players with a blank name get no row, so rows and player numbers can differ: if
            // player 2 is blank, player 3 stands in row 2. This is why the number is stored as the
            // item's data.
            const std::string name = trimmed(m_state.playerName[n]);
            if (n <= m_state.playerCount && !name.empty())
                combo->addItem(QIcon(art::tokenPixmap(n, QSize(12, 16), devicePixelRatioF())), qs(name), n);
        }
        // findData gives -1 for a player no longer listed, and the choice falls back to row 0,
        // "Mindenki".
        combo->setCurrentIndex(std::max(0, combo->findData(player)));
    }
}

void frm_Naplo::rebuildLines() {
    m_generation = m_log.generation();
    // Must come before appendLines, which reads the filter from the combo.
    refillPlayerCombos();
    m_list->clear();
    // Goes together with the clear() above: m_shown is both the number of rows and the index of
    // the next line to add.
    m_shown = 0;
    appendLines();
}

void frm_Naplo::appendLines() {
    const auto& lines = m_log.book().lines;
    const int filter = m_filter->currentData().toInt();
    // Has to be read before rows are added, since afterwards the old last row is no longer the
    // last. A list with no current row counts as being at the end.
    const bool atEnd = m_list->count() == 0 || m_list->currentRow() < 0
                       || m_list->currentRow() == m_list->count() - 1;
    for (; m_shown < lines.size(); ++m_shown) {
        const LogLine& line = lines[m_shown];
        auto* item = new QListWidgetItem(qs(fullLine(line)), m_list);
        item->setData(PlayerRole, line.player);
        item->setForeground(playerLineColour(line.player));
        if (line.player >= 1)
            item->setIcon(QIcon(art::tokenPixmap(line.player, QSize(12, 16), devicePixelRatioF())));
        // New lines obey the filter at once. Under a chosen player, lines that belong to no player
        // are hidden as well.
        item->setHidden(filter != 0 && line.player != filter);
    }
    // The newest line stays in view unless the player has gone back to an
    // older one.
    if (atEnd && m_list->count() > 0) {
        // NoUpdate moves the current row without touching the selection, so lines marked for
        // copying stay marked when the game adds new ones.
        m_list->setCurrentRow(m_list->count() - 1, QItemSelectionModel::NoUpdate);
        m_list->scrollToBottom();
    }
    refreshDice();
}

void frm_Naplo::applyFilter() {
    const int filter = m_filter->currentData().toInt();
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        item->setHidden(filter != 0 && item->data(PlayerRole).toInt() != filter);
    }
    m_list->scrollToBottom();
}

// Fills the table, the chart, the summary and the verdict for the player chosen on the dice tab,
// whose combo is independent of the log's filter. Rolled and typed throws are kept apart: the
// expected counts, the chart and the verdict use the rolled ones alone.
void frm_Naplo::refreshDice() {
    const int player = m_dicePlayer->currentData().toInt();
    const DiceRecord& dice = m_log.book().dice;
    const DiceTally rolled = dice.rolledBy(player);
    const DiceTally typed = dice.typedBy(player);
    const std::int64_t n = rolled.rolls();
    for (int s = LowestSum; s <= HighestSum; ++s) {
        const int row = s - LowestSum;
        const QStringList cells{QString::number(s), QString::number(rolled.sums[static_cast<std::size_t>(s)]),
                                number(expectedCount(n, s), 1),
                                QString::number(typed.sums[static_cast<std::size_t>(s)])};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            // The table owns its items and deletes the one it had in this cell, so refilling does
            // not pile them up.
            m_sums->setItem(row, c, item);
        }
    }
    m_chart->setTally(rolled);
    // One roll in six is expected to be a double: 30 rolls give "5,0".
    m_diceSummary->setText(QString("Dobások: %1, ebből dupla: %2 (várható: %3). Kézi dobások: %4, "
                                   "ezek külön számítanak, az ítéletbe nem.")
                               .arg(n)
                               .arg(rolled.doubles)
                               .arg(number(static_cast<double>(n) / 6.0, 1))
                               .arg(typed.rolls()));
    const DiceVerdict verdict = judgeDice(rolled);
    QString text = qs(verdict.text);
    // With too few rolls the sentence stands alone, without test figures.
    if (verdict.kind != DiceVerdict::Kind::TooFew)
        text += QString(" (khi-négyzet: %1, szabadságfok: %2, p = %3)")
                    .arg(number(verdict.chiSquare, 2))
                    .arg(verdict.degrees)
                    .arg(number(verdict.pValue, 4));
    m_verdict->setText(text);
}

QStringList frm_Naplo::shownLines() const {
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        if (!m_list->item(i)->isHidden())
            out << m_list->item(i)->text();
    return out;
}

// Joins the selected lines or, if none of them is visible, all the shown ones. A row hidden by the
// filter can still be selected, hence both checks: of three selected rows with one hidden, two are
// copied.
QString frm_Naplo::linesToCopy() const {
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem* item = m_list->item(i);
        if (!item->isHidden() && item->isSelected())
            out << item->text();
    }
    return (out.isEmpty() ? shownLines() : out).join('\n');
}

void frm_Naplo::copyLines() { QApplication::clipboard()->setText(linesToCopy()); }

// Saves every shown line, whatever is selected. QSaveFile writes to a temporary file and replaces
// the target only in commit(), so after a failed or short write a file already there keeps its
// contents.
bool frm_Naplo::saveLines(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = (shownLines().join('\n') + '\n').toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

void frm_Naplo::saveToFile() {
    const QString path = QFileDialog::getSaveFileName(this, "A napló mentése", "naplo.txt",
                                                      "Szövegfájl (*.txt);;Minden fájl (*)");
    if (path.isEmpty())
        return;
    if (!saveLines(path)) {
        QMessageBox box(QMessageBox::Warning, "Napló", "A napló nem menthető ide:\n" + path, QMessageBox::Ok, this);
        // The message contains a path, and by default a message box may take text that looks like
        // markup for rich text.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

// Keeps to one log window per board: an open one is found by its object name among the board's
// direct children and brought to the front. It goes on using the state and log it was built with;
// the arguments matter only for a new window. Without a board there is nothing to search, so each
// call makes a new one.
frm_Naplo* showLogWindow(const GameState& state, GameLog& log, QWidget* board) {
    auto* window = board ? board->findChild<frm_Naplo*>("frm_Naplo", Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) {
        window = new frm_Naplo(state, log, board);
        // Beside the board's right edge, kept on the screen.
        placeRelative(window, board, 11760, 0);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace vk

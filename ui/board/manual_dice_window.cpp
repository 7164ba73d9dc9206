/*
 * Collects the values of two real dice and holds the player in the dialog until both are taken.
 * Each change of a box runs that box's check, which either empties bad text or passes the focus
 * on, from the first box to the second and then to OK. OK copies the boxes into m_dice. Both OK
 * and reject() end in unload(), which closes the dialog only when m_dice holds two non-zero
 * values.
 */
#include "ui/board/manual_dice_window.h"

#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "text/text.h"
#include "ui/common/accessible.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace vk {

namespace {

// The value a box stands for: its single character 1-6, or 0 for anything else.
int dieValue(const QString& text) {
    // The length test comes first, so at(0) is never reached with an empty text. A "4" gives '4' -
    // '0' = 4, while "0", "7", "x" and "12" all give 0.
    if (text.size() != 1)
        return 0;
    const char16_t c = text.at(0).unicode();
    return c >= u'1' && c <= u'6' ? c - u'0' : 0;
}

// A die box: entering it selects the first character so that a typed digit
// replaces the value shown, and Enter is its own (it must never reach the
// dialog, which would press a default button with it).
class DieBox : public QLineEdit {
public:
    DieBox(QWidget* parent, std::function<void()> onEnter)
        : QLineEdit(parent), m_onEnter(std::move(onEnter)) {}

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        setSelection(0, 1);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Qt has separate codes for the main key and the one on the number pad. Other keys, digits
        // included, go on to the line edit.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            m_onEnter();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    std::function<void()> m_onEnter;
};

} // namespace

frm_HandPlay::frm_HandPlay(Game& game, QWidget* board)
    : QDialog(board), m_prompter(game.prompter) {
    setObjectName(QStringLiteral("frm_HandPlay"));
    makeFixedDialog(this);
    setWindowTitle(QStringLiteral("Kézi Dobás "));
    setFixedSize(twSize(3180, 1995));
    centreOnScreen(this);
    setFont(sansFont(8.25));

    m_playerName = makeLabel(this, "Label2", QString(), twRect(60, 120, 3075, 255),
                         {.font = sansFont(8.25, true), .colour = 0x000080, .align = Qt::AlignCenter});

    const auto makeCaption = [this](const char* name, int top, const QString& text) {
        return makeLabel(this, name, text, twRect(120, top, 2055, 255), {.align = Qt::AlignRight | Qt::AlignVCenter});
    };
    const auto makeBox = [this](const QString& name, int top, std::function<void()> onEnter) {
        QLineEdit* box = new DieBox(this, std::move(onEnter));
        box->setObjectName(name);
        setGeometryTw(box, 2220, top, 555, 375);
        box->setAlignment(Qt::AlignCenter);
        box->setFont(sansFont(13.5, true));
        return box;
    };
    const auto makeButton = [this](const QString& name, int left, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        setGeometryTw(button, left, 1500, 795, 375);
        return button;
    };

    // Created in tab order: the boxes first, then the buttons.
    QLabel* firstCaption = makeCaption("Label1_0", 600, QStringLiteral("Egyes dobókocka értéke: "));
    m_firstDie = makeBox(QStringLiteral("tx_dk1"), 540, [this] { firstDieEnter(); });
    linkCaption(firstCaption, m_firstDie);
    QLabel* secondCaption = makeCaption("Label1_1", 1020, QStringLiteral("Kettes dobókocka értéke: "));
    m_secondDie = makeBox(QStringLiteral("tx_dk2"), 960, [this] { secondDieEnter(); });
    linkCaption(secondCaption, m_secondDie);
    m_okButton = makeButton(QStringLiteral("Cmd_OK"), 240, QStringLiteral("&OK"));
    // Both boxes start empty, so OK starts disabled; secondDieChanged() is the one place that
    // enables it.
    m_okButton->setEnabled(false);
    m_correctButton = makeButton(QStringLiteral("Cmd_Javit"), 2160, QStringLiteral("&Javítás"));
    m_firstDie->setFocus();

    connect(m_firstDie, &QLineEdit::textChanged, this, [this] { firstDieChanged(); });
    connect(m_secondDie, &QLineEdit::textChanged, this, [this] { secondDieChanged(); });
    connect(m_okButton, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(m_correctButton, &QPushButton::clicked, this, [this] { correctClicked(); });

    m_playerName->setText(qs(trimmed(game.board.nameCaption())));
    shrinkToFit(m_playerName);
}

// Clears a box, then runs its check on the empty text, which disables OK. The early return ends
// the recursion: that check calls back here and finds nothing left to clear.
void frm_HandPlay::emptyBox(QLineEdit* box) {
    if (box->text().isEmpty())
        return;
    {
        // The box's own check is run by hand below, not from inside the
        // line edit's change notification.
        const QSignalBlocker quiet(box);
        box->clear();
    }
    if (box == m_firstDie)
        firstDieChanged();
    else
        secondDieChanged();
}

// A 4 typed after a 3 makes "34", so both characters go and the check rerun by emptyBox() disables
// OK. A lone 7 is emptied too. A digit from 1 to 6 moves on to the second box and leaves OK as it
// was.
void frm_HandPlay::firstDieChanged() {
    const QString text = m_firstDie->text();
    if (text.size() >= 2) {
        emptyBox(m_firstDie);
    } else if (dieValue(text) == 0) {
        emptyBox(m_firstDie);
        m_okButton->setEnabled(false);
    } else {
        m_secondDie->setFocus();
    }
}

void frm_HandPlay::secondDieChanged() {
    const QString text = m_secondDie->text();
    if (text.size() >= 2) {
        emptyBox(m_secondDie);
    } else if (dieValue(text) == 0) {
        emptyBox(m_secondDie);
        m_okButton->setEnabled(false);
    } else if (!m_firstDie->text().isEmpty()) {
        // A non-empty first box is enough, as its own check leaves nothing but 1-6 in it. OK is
        // enabled before it gets the focus, since Qt gives no focus to a disabled widget.
        m_okButton->setEnabled(true);
        m_okButton->setFocus();
    } else {
        m_okButton->setEnabled(false);
    }
}

void frm_HandPlay::firstDieEnter() {
    if (!m_firstDie->text().isEmpty())
        m_secondDie->setFocus();
}

// An enabled OK stands for 1-6 in both boxes, so Enter does nothing before that.
void frm_HandPlay::secondDieEnter() {
    if (m_okButton->isEnabled())
        m_okButton->setFocus();
}

void frm_HandPlay::okClicked() {
    // Set before unload(), which decides by m_dice: boxes 3 and 5 give {3, 5}, and the dialog
    // closes as accepted.
    m_dice = {dieValue(m_firstDie->text()), dieValue(m_secondDie->text())};
    unload(QDialog::Accepted);
}

// Clears nothing: entering the box selects the old digit, which stays until another is typed over
// it.
void frm_HandPlay::correctClicked() {
    m_firstDie->setFocus();
}

void frm_HandPlay::reject() {
    unload(QDialog::Rejected);
}

void frm_HandPlay::unload(int result) {
    // Zero marks a die not yet taken. Before OK both are 0, so Esc ends in the message even with
    // two good digits typed.
    if (m_dice.die1 != 0 && m_dice.die2 != 0) {
        QDialog::done(result);
        return;
    }
    const std::string name = upper(trimmed(str(m_playerName->text())));
    m_prompter.message(" Figyelem !",
                       "A beírt dobás értékek hibásak,\r\n"
                       "vagy nincs beírva érték. \r\n" +
                           name +
                           " barátunk\r\n"
                           "így nem lehet az ablakot bezárni...\r\n"
                           "Sorry.",
                       Icon::Critical, Buttons::Ok);
}

} // namespace vk

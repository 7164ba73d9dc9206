#include "ui/board/manual_dice_window.h"

#include "game/game.h"
#include "game/game_state.h"
#include "text/text.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace vk {

namespace {

constexpr int twips(int value) {
    return value / 15;
}

QRect twipRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

QFont windowFont(double points, bool bold) {
    QFont font;
    // The layout was drawn for a narrow sans face; the metric twins come next
    // so that the labels keep their widths where that face is missing.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A wider stand-in face would cut a label's text off; shrink it to fit.
void fitToWidth(QLabel* label) {
    QFont font = label->font();
    while (font.pointSizeF() > 6.0 &&
           QFontMetrics(font).horizontalAdvance(label->text()) > label->contentsRect().width()) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    label->setFont(font);
}

// The value a box stands for: its single character 1-6, or 0 for anything else.
int dieValue(const QString& text) {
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

frm_HandPlay::frm_HandPlay(GameState& state, Prompter& prompter, const QString& playerName,
                           QWidget* parent)
    : QDialog(parent), m_state(state), m_prompter(prompter) {
    setObjectName(QStringLiteral("frm_HandPlay"));
    setWindowTitle(QStringLiteral("Kézi Dobás "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(3180), twips(1995));
    setFont(windowFont(8.25, false));

    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("Label2"));
    m_prompt->setGeometry(twipRect(60, 120, 3075, 255));
    m_prompt->setAlignment(Qt::AlignCenter);
    m_prompt->setFont(windowFont(8.25, true));
    QPalette navy = m_prompt->palette();
    navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    m_prompt->setPalette(navy);
    m_prompt->setTextFormat(Qt::PlainText);

    const auto makeLabel = [this](int index, int top, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(index));
        label->setGeometry(twipRect(120, top, 2055, 255));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);
        fitToWidth(label);
    };
    const auto makeBox = [this](const QString& name, int top, std::function<void()> onEnter) {
        QLineEdit* box = new DieBox(this, std::move(onEnter));
        box->setObjectName(name);
        box->setGeometry(twipRect(2220, top, 555, 375));
        box->setAlignment(Qt::AlignCenter);
        box->setFont(windowFont(13.5, true));
        return box;
    };
    const auto makeButton = [this](const QString& name, int left, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setGeometry(twipRect(left, 1500, 795, 375));
        return button;
    };

    // Created in tab order: the boxes first, then the buttons.
    makeLabel(0, 600, QStringLiteral("Egyes dobókocka értéke: "));
    m_firstDie = makeBox(QStringLiteral("tx_dk1"), 540, [this] { tx_dk1_Enter(); });
    makeLabel(1, 1020, QStringLiteral("Kettes dobókocka értéke: "));
    m_secondDie = makeBox(QStringLiteral("tx_dk2"), 960, [this] { tx_dk2_Enter(); });
    m_okButton = makeButton(QStringLiteral("Cmd_OK"), 240, QStringLiteral("&OK"));
    m_okButton->setEnabled(false);
    m_correctButton = makeButton(QStringLiteral("Cmd_Javit"), 2160, QStringLiteral("&Javítás"));
    m_firstDie->setFocus();

    connect(m_firstDie, &QLineEdit::textChanged, this, [this] { tx_dk1_Change(); });
    connect(m_secondDie, &QLineEdit::textChanged, this, [this] { tx_dk2_Change(); });
    connect(m_okButton, &QPushButton::clicked, this, [this] { Cmd_OK_Click(); });
    connect(m_correctButton, &QPushButton::clicked, this, [this] { Cmd_Javit_Click(); });

    // Until OK the dice read 0: the roll waits for the window.
    m_state.Die1 = 0;
    m_state.Die2 = 0;
    m_prompt->setText(QString::fromStdString(trimmed(playerName.toStdString())));
    fitToWidth(m_prompt);
}

void frm_HandPlay::run(GameState& state, Prompter& prompter, const QString& playerName,
                       QWidget* parent) {
    frm_HandPlay window(state, prompter, playerName, parent);
    window.exec();
}

void frm_HandPlay::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    const QWidget* anchor = parentWidget() ? parentWidget()->window() : this;
    QScreen* screen = anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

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
        tx_dk1_Change();
    else
        tx_dk2_Change();
}

void frm_HandPlay::tx_dk1_Change() {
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

void frm_HandPlay::tx_dk2_Change() {
    const QString text = m_secondDie->text();
    if (text.size() >= 2) {
        emptyBox(m_secondDie);
    } else if (dieValue(text) == 0) {
        emptyBox(m_secondDie);
        m_okButton->setEnabled(false);
    } else if (!m_firstDie->text().isEmpty()) {
        m_okButton->setEnabled(true);
        m_okButton->setFocus();
    } else {
        m_okButton->setEnabled(false);
    }
}

void frm_HandPlay::tx_dk1_Enter() {
    if (!m_firstDie->text().isEmpty())
        m_secondDie->setFocus();
}

void frm_HandPlay::tx_dk2_Enter() {
    if (m_okButton->isEnabled())
        m_okButton->setFocus();
}

void frm_HandPlay::Cmd_OK_Click() {
    m_state.Die1 = static_cast<std::int16_t>(dieValue(m_firstDie->text()));
    m_state.Die2 = static_cast<std::int16_t>(dieValue(m_secondDie->text()));
    unload(QDialog::Accepted);
}

void frm_HandPlay::Cmd_Javit_Click() {
    m_firstDie->setFocus();
}

void frm_HandPlay::reject() {
    unload(QDialog::Rejected);
}

void frm_HandPlay::unload(int result) {
    if (m_state.Die1 != 0 && m_state.Die2 != 0) {
        QDialog::done(result);
        return;
    }
    const std::string name = upper(trimmed(m_prompt->text().toStdString()));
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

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

    m_Label2 = new QLabel(this);
    m_Label2->setObjectName(QStringLiteral("Label2"));
    m_Label2->setGeometry(twipRect(60, 120, 3075, 255));
    m_Label2->setAlignment(Qt::AlignCenter);
    m_Label2->setFont(windowFont(8.25, true));
    QPalette navy = m_Label2->palette();
    navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    m_Label2->setPalette(navy);
    m_Label2->setTextFormat(Qt::PlainText);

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
    m_tx_dk1 = makeBox(QStringLiteral("tx_dk1"), 540, [this] { tx_dk1_Enter(); });
    makeLabel(1, 1020, QStringLiteral("Kettes dobókocka értéke: "));
    m_tx_dk2 = makeBox(QStringLiteral("tx_dk2"), 960, [this] { tx_dk2_Enter(); });
    m_Cmd_OK = makeButton(QStringLiteral("Cmd_OK"), 240, QStringLiteral("&OK"));
    m_Cmd_OK->setEnabled(false);
    m_Cmd_Javit = makeButton(QStringLiteral("Cmd_Javit"), 2160, QStringLiteral("&Javítás"));
    m_tx_dk1->setFocus();

    connect(m_tx_dk1, &QLineEdit::textChanged, this, [this] { tx_dk1_Change(); });
    connect(m_tx_dk2, &QLineEdit::textChanged, this, [this] { tx_dk2_Change(); });
    connect(m_Cmd_OK, &QPushButton::clicked, this, [this] { Cmd_OK_Click(); });
    connect(m_Cmd_Javit, &QPushButton::clicked, this, [this] { Cmd_Javit_Click(); });

    // Until OK the dice read 0: the roll waits for the window.
    m_state.Die1 = 0;
    m_state.Die2 = 0;
    m_Label2->setText(QString::fromStdString(trimmed(playerName.toStdString())));
    fitToWidth(m_Label2);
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
    if (box == m_tx_dk1)
        tx_dk1_Change();
    else
        tx_dk2_Change();
}

void frm_HandPlay::tx_dk1_Change() {
    const QString text = m_tx_dk1->text();
    if (text.size() >= 2) {
        emptyBox(m_tx_dk1);
    } else if (dieValue(text) == 0) {
        emptyBox(m_tx_dk1);
        m_Cmd_OK->setEnabled(false);
    } else {
        m_tx_dk2->setFocus();
    }
}

void frm_HandPlay::tx_dk2_Change() {
    const QString text = m_tx_dk2->text();
    if (text.size() >= 2) {
        emptyBox(m_tx_dk2);
    } else if (dieValue(text) == 0) {
        emptyBox(m_tx_dk2);
        m_Cmd_OK->setEnabled(false);
    } else if (!m_tx_dk1->text().isEmpty()) {
        m_Cmd_OK->setEnabled(true);
        m_Cmd_OK->setFocus();
    } else {
        m_Cmd_OK->setEnabled(false);
    }
}

void frm_HandPlay::tx_dk1_Enter() {
    if (!m_tx_dk1->text().isEmpty())
        m_tx_dk2->setFocus();
}

void frm_HandPlay::tx_dk2_Enter() {
    if (m_Cmd_OK->isEnabled())
        m_Cmd_OK->setFocus();
}

void frm_HandPlay::Cmd_OK_Click() {
    m_state.Die1 = static_cast<std::int16_t>(dieValue(m_tx_dk1->text()));
    m_state.Die2 = static_cast<std::int16_t>(dieValue(m_tx_dk2->text()));
    unload(QDialog::Accepted);
}

void frm_HandPlay::Cmd_Javit_Click() {
    m_tx_dk1->setFocus();
}

void frm_HandPlay::reject() {
    unload(QDialog::Rejected);
}

void frm_HandPlay::unload(int result) {
    if (m_state.Die1 != 0 && m_state.Die2 != 0) {
        QDialog::done(result);
        return;
    }
    const std::string name = upper(trimmed(m_Label2->text().toStdString()));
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

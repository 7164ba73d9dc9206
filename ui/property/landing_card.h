#pragma once

// What the three landing cards share: a borderless window placed beside the
// board, its painted lines and frames, the blinking landing message, the
// current player's box, "&Megvétel" and "&Bezár". The rules come from
// property/landing.h; a card shows what they return.

#include "property/landing.h"
#include "ui/common/layout.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;

namespace vk {

struct Game;

class LandingCard : public QDialog {
    Q_OBJECT
public:
    ~LandingCard() override;

    const CardOpening& opening() const { return m_card; }

protected:
    struct Place {
        int left, top;
    };
    LandingCard(Game& game, QWidget* board, const char* objectName, int widthTwips,
                int heightTwips, Place placeFromBoard, std::uint32_t background,
                CardOpening opening);

    QLabel* addLabel(const char* objectName, const QString& text, int left, int top, int width,
                     int height, const LabelStyle& style, QWidget* parent = nullptr);
    QPushButton* addButton(const char* objectName, const QString& text, int left, int top,
                           int width, int height, QWidget* parent = nullptr);

    // The landing message: from half a second after the opening
    // black and yellow in turn, as long as the card is open.
    void startBlinking();
    // Writes the current player's cash into its label.
    void showCash();
    // "&Megvétel" once the card is open: on only while the rule offers it and
    // nothing has been bought from this card.
    void refreshPurchase();
    // "&Megvétel" off for the rest of the card's life.
    void closePurchase();
    // The landing purchase of the card's square; true when bought. Says so
    // when the table refused it; the button goes off either way.
    bool buy();
    // Tells the players that the table refused a change.
    void tableError();

    // The card opens with the focus on itself and no default button, so the
    // Enter or Space that rolled the dice, or one pressed twice, closes and
    // buys nothing: the buttons take their access keys, or Tab and then
    // Enter or Space. Called once every button is made.
    void keepButtonsFromStrayKeys();

    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    Game& m_game;
    QPointer<QWidget> m_board;
    CardOpening m_card;
    ShapeList m_shapes;
    QLabel* m_message = nullptr;
    QLabel* m_playerNumber = nullptr;
    QLabel* m_playerName = nullptr;
    QLabel* m_cash = nullptr;
    QLabel* m_owner = nullptr;
    QPushButton* m_buyButton = nullptr;
    QPushButton* m_closeButton = nullptr;

private:
    bool m_purchaseUsed = false;
    std::unique_ptr<Blinker> m_blinker;
};

// The railway and utility cards: the same frame on a dark ground, yellow
// texts, the owners of the other squares of the kind and no building.
class WorksCard : public LandingCard {
    Q_OBJECT
public:
    struct Design {
        const char* objectName;
        const char* caption; // the window's own caption, never shown
        std::uint32_t background;
        qreal titlePoints;
        const char* ownerCaption;
        const char* valueCaption;
        std::uint32_t nameColour; // of the owner's and the player's names
        QRect rentFrame;          // the frame of the rents, in twips
    };

protected:
    WorksCard(Game& game, QWidget* board, const Design& design, CardOpening opening);

    // The owner labels of every square of the kind, after the opening and
    // after a purchase.
    virtual void showOwners() = 0;
    // Fills the texts that come from the opening; called by the subclass
    // once its own controls are built.
    void showOpening();
};

} // namespace vk

#pragma once

// The jail dialog frm_borton: a jailed player pays the fine, uses a
// get-out-of-jail card or sits this turn out. The dialog shows the offer it is
// given and only answers; the turn cycle takes the fine or the card.
//
// The close box and Esc mean staying: they never free a player.

#include "finance/jail.h"
#include "ui/common/layout.h"

#include <QDialog>
#include <QPoint>

#include <memory>

class QLabel;
class QMouseEvent;
class QPushButton;

namespace vk {

class frm_borton : public QDialog {
    Q_OBJECT
public:
    frm_borton(const JailOffer& offer, QWidget* board);
    ~frm_borton() override;

    // The close box and Esc end up here.
    void reject() override;

    const Blinker& roundsBlinker() const { return *m_blinker; }
    // Staying until a button says otherwise.
    JailAnswer answer() const { return m_answer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    JailButton buttonAt(QPoint place) const;
    void setCaptions(JailButton underMouse);
    void payClicked();
    void useCardClicked();
    void stayClicked();

    JailOffer m_offer;
    JailAnswer m_answer = JailAnswer::Stays;
    QLabel* m_heading = nullptr;
    QLabel* m_rounds = nullptr;
    QLabel* m_roundsText = nullptr;
    QPushButton* m_payButton = nullptr;
    QPushButton* m_cardButton = nullptr;
    QPushButton* m_stayButton = nullptr;
    std::unique_ptr<Blinker> m_blinker;
};

} // namespace vk

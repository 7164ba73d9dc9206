#pragma once

#include "ui/common/layout.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCloseEvent;
class QLabel;
class QPushButton;
class QShowEvent;

namespace vk {

struct Game;

// The notice a player gets when he goes bankrupt. Only its button closes it:
// he has to say he has taken it in.
class frm_csod : public QDialog {
    Q_OBJECT
public:
    frm_csod(Game& game, QWidget* board);

    // Esc and the close box end here; both are refused.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void acknowledgeClicked();
    void refuse();

    Game& m_game;
    QWidget* m_board;
    QLabel* m_name = nullptr;
    QPushButton* m_button = nullptr;
    std::unique_ptr<Scroller> m_scroller;
    bool m_mayClose = false;
};

// The end of the game: the one player left, his cash and his property.
class frm_vege : public QDialog {
    Q_OBJECT
public:
    // With `openStatistics` the window offers "Statisztika" beside its own
    // button; without it the window is as it always was.
    frm_vege(Game& game, QWidget* board, std::function<void()> openStatistics = {});

protected:

private:
    void endClicked();

    Game& m_game;
    QWidget* m_board;
    QLabel* m_name = nullptr;
    QPushButton* m_button = nullptr;
    QPushButton* m_statistics = nullptr;
    std::unique_ptr<Scroller> m_scroller;
};

} // namespace vk

#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vk {

struct Game;

// PlayName: the players type their names here. It is not modal, so the
// board's player menu stays usable while it is open.
class PlayName : public QDialog {
    Q_OBJECT
public:
    // onStarted runs once "&Rendben" has started the game and the dialog closed.
    PlayName(Game& game, QWidget* board, std::function<void()> onStarted);

    // Places the dialog beside the board and brings it forward.
    void open(QWidget* board);
    void okClicked();

protected:
    bool event(QEvent* event) override;

private:
    void activated();

    Game& m_game;
    std::function<void()> m_onStarted;
    QLabel* m_countLabel = nullptr;
    std::array<QLineEdit*, 4> m_nameBoxes{};
    QPushButton* m_okButton = nullptr;
};

} // namespace vk

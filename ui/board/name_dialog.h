#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vk {

struct Game;
class Tabla;

// PlayName: the players type their names here. It is not modal, so the
// board's player menu stays usable while it is open.
class PlayName : public QDialog {
    Q_OBJECT
public:
    PlayName(Game& game, Tabla* board);

    // Places the dialog beside the board and brings it forward.
    void open(QWidget* board);
    void rendben(); // Click of Command1

protected:
    bool event(QEvent* event) override;

private:
    void activated();

    Game& m_game;
    Tabla* m_board;
    QLabel* m_label3 = nullptr;
    std::array<QLineEdit*, 4> m_text1{};
    QPushButton* m_command1 = nullptr;
};

} // namespace vk

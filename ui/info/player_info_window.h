#pragma once

// frm_play_info: one player's standing (InfoPlayer), opened by a click on
// the player's token. It shows and changes nothing else.

#include <QDialog>

#include <array>

class QLabel;

namespace vk {

struct Game;

class frm_play_info : public QDialog {
    Q_OBJECT
public:
    frm_play_info(Game& game, QWidget* board);
    // False before any game: the window is then not to be shown at all.
    bool hasPlayer() const { return m_hasPlayer; }

private:
    bool m_hasPlayer = false;
    std::array<QWidget*, 4> m_tokenPictures{}; // Image1(0)-Image1(3)
};

} // namespace vk

#pragma once

// frm_play_info: one player's standing, opened by a click on the player's
// token. It shows and changes nothing else.

#include "game/window_views.h"

#include <QDialog>

#include <array>

class QLabel;

namespace vk {

class frm_play_info : public QDialog {
    Q_OBJECT
public:
    frm_play_info(const PlayerInfoRows& rows, QWidget* board);

private:
    std::array<QWidget*, 4> m_tokenPictures{};
};

} // namespace vk

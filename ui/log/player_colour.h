#pragma once

#include <QColor>

namespace vk {

// A player's token colour as his lines and chart series are drawn in,
// darkened where it is too light to read on white; grey for the game's own.
QColor playerLineColour(int player);

} // namespace vk

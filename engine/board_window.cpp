/*
 * Gives the main window its object name and its title.
 */
#include "engine/board_window.h"

namespace vk {

Tabla::Tabla(QWidget* parent) : QMainWindow(parent) {
    setObjectName("Tabla");
    setWindowTitle("VARKONDA");
}

} // namespace vk

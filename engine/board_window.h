#pragma once

#include <QMainWindow>

namespace vk {

// The board window: the game's main and first window.
class Tabla : public QMainWindow {
    Q_OBJECT
public:
    explicit Tabla(QWidget* parent = nullptr);
};

} // namespace vk

#pragma once

// The keyboard as a player has it in window tests: a window that holds the
// keyboard, and keys sent to whatever has the focus.

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace vk::test {

// Shows a window and waits until it has the keyboard.
inline void activate(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    const QDeadlineTimer deadline(2000);
    while (!window->isActiveWindow() && !deadline.hasExpired())
        QApplication::processEvents();
    ASSERT_TRUE(window->isActiveWindow());
}

// A key as the keyboard sends it: to whatever has the focus.
inline void pressFocused(int key, const QString& text = {}) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "nothing has the focus";
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

} // namespace vk::test

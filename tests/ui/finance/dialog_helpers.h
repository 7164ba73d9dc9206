#pragma once

// Driving the finance dialogs as a player would: rows clicked with the mouse
// or chosen with the keys, buttons pressed, the board's box colours read.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWidget>

#include "ui/ui_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vk::test {

// The "No." column of every row, in order.
inline std::vector<int> listedRecords(QTreeWidget* list) {
    std::vector<int> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out.push_back(list->topLevelItem(i)->text(0).toInt());
    return out;
}

inline QTreeWidgetItem* rowOf(QTreeWidget* list, int record) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0).toInt() == record)
            return list->topLevelItem(i);
    ADD_FAILURE() << "no row for record " << record;
    return nullptr;
}

inline std::vector<std::string> rowTexts(QTreeWidgetItem* item) {
    std::vector<std::string> out;
    for (int c = 0; c < 4; ++c)
        out.push_back(item->text(c).toStdString());
    return out;
}

// A click of the mouse on a row, also on the one already chosen.
inline void clickRow(QTreeWidget* list, int record) {
    QTreeWidgetItem* item = rowOf(list, record);
    if (!item)
        return;
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
}

inline void pressKey(QWidget* target, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &up);
}

// A row reached with the keys: Home, then Down until it is there.
inline void keyToRow(QTreeWidget* list, int record) {
    QTreeWidgetItem* item = rowOf(list, record);
    if (!item)
        return;
    pressKey(list, Qt::Key_Home);
    for (int i = 0; i < list->topLevelItemCount() && list->currentItem() != item; ++i)
        pressKey(list, Qt::Key_Down);
    EXPECT_EQ(list->currentItem(), item) << "the keys never reached record " << record;
}

inline void press(QWidget* window, const char* button) {
    auto* b = control<QPushButton>(window, button);
    ASSERT_TRUE(b->isEnabled()) << button << " is disabled";
    b->click();
}

} // namespace vk::test

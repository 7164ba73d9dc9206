#pragma once

// The "K. játszma" button of a slot, as both slot dialogs show it: one of an
// exclusive group, checked to choose the slot, never the dialog's default.

#include <QButtonGroup>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

namespace vk {

inline QPushButton* addSlotButton(QWidget* parent, QButtonGroup* group, int slot, const QRect& place) {
    auto* button = new QPushButton(QString("%1. játszma").arg(slot + 1), parent);
    button->setObjectName(QString("Option1_%1").arg(slot));
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setGeometry(place);
    group->addButton(button, slot);
    return button;
}

} // namespace vk

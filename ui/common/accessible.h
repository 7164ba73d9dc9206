#pragma once

// What a screen reader learns of the windows beyond what Qt tells by itself:
// names and descriptions of controls whose caption says too little, captions
// linked to their text boxes, pictures that are only decoration kept out of
// its way, and controls that look like something else than they are (a
// painted speaker that is a button, push buttons that are page tabs). None of
// it changes what is drawn.

#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

namespace vk {

// The name a screen reader reads for a control, and where the name alone
// does not say what the control does, a longer description.
void nameControl(QWidget* control, const QString& name, const QString& description = {});

// The caption that names a text box (or list, slider...): the control is read
// by the caption's text, and the caption's access key, if any, focuses it.
void linkCaption(QLabel* caption, QWidget* control);

// A picture that tells nothing the text beside it does not: it stays in the
// window but is reported invisible, so a screen reader passes it over.
void markDecorative(QWidget* picture);

// A picture the player clicks: announced as a button whose press action
// clicks it (a left-button press and release at its centre).
void markPressable(QWidget* picture);

// A checkable push button that chooses a page: announced as a page tab,
// selected while checked, pressed by its press action.
void markPageTab(QAbstractButton* button);

} // namespace vk

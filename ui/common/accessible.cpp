/*
 * Makes Qt's accessibility layer report some widgets as another kind of control than their class
 * suggests. The mark functions store a kind on the widget as a dynamic property; when Qt next
 * needs the widget's interface, factory() reads that property and builds the matching one.
 * Unmarked widgets keep Qt's usual interface. Naming a control and linking a caption bypass all
 * this and set Qt's own properties directly.
 */
#include "ui/common/accessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace vk {

namespace {

// The dynamic property that tells the factory which kind a widget is.
constexpr const char* KindProperty = "varkondaAccessibleKind";
// Starts at 1, so a property that is no number, which toInt() reads as 0, matches no kind.
enum class Kind { Decorative = 1, Pressable, PageTab };

// Doubled ampersands are set aside before the single ones go, or they would be lost too: "R&&D
// &Lab" becomes "R&D Lab".
QString stripAmpersands(QString text) {
    // "&&" is a literal ampersand; a single one marks the access key.
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text;
}

// Marks the interfaces made here, so that a widget is not given one twice.
class OurInterface {
public:
    virtual ~OurInterface() = default;
};

class DecorativeInterface : public QAccessibleWidget, public OurInterface {
public:
    explicit DecorativeInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
};

class PressableInterface : public QAccessibleWidget, public OurInterface {
public:
    explicit PressableInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name != pressAction())
            return QAccessibleWidget::doAction(name);
        // A plain QWidget has no click() to call, so the click is played out as events.
        // sendEvent() returns once the press has been handled, so the release comes after it. In a
        // widget of 20 by 10 both land at (10, 5).
        QWidget* w = widget();
        const QPointF centre = QRectF(w->rect()).center();
        const QPointF global = w->mapToGlobal(centre);
        QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        // The second button argument is the state after the event: left still held for the press,
        // none for the release.
        QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }
};

class PageTabInterface : public QAccessibleWidget, public OurInterface {
public:
    explicit PageTabInterface(QAbstractButton* b) : QAccessibleWidget(b, QAccessible::PageTab) {}
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        // A name Qt already has, such as one set through nameControl(), wins; the caption is the
        // fallback.
        if (t == QAccessible::Name && s.isEmpty())
            s = stripAmpersands(button()->text());
        return s;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = button()->isChecked();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        // click() takes the button's normal path, with its checking and signals, and does nothing
        // while the button is disabled.
        if (name == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

// A null result sends Qt on to its usual interface for the widget's class. That is the answer for
// objects that are not widgets, for widgets without a mark, and for a page tab mark on something
// that is no button.
QAccessibleInterface* factory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant kind = object->property(KindProperty);
    if (!kind.isValid())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    switch (static_cast<Kind>(kind.toInt())) {
    case Kind::Decorative:
        return new DecorativeInterface(w);
    case Kind::Pressable:
        return new PressableInterface(w);
    case Kind::PageTab:
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return new PageTabInterface(b);
        return nullptr;
    }
    return nullptr;
}

// The first mark installs the factory, once for the whole program. The property must be set before
// the query further down, because that query may itself call the factory, which reads it.
void mark(QWidget* w, Kind kind) {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
    w->setProperty(KindProperty, static_cast<int>(kind));
    // Qt may have made the usual interface already, while the widget was
    // being built (a caption set tells a screen reader at once): drop it,
    // so that the next question reaches the factory.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w);
    if (made && !dynamic_cast<const OurInterface*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

// An empty description leaves one set earlier in place.
void nameControl(QWidget* control, const QString& name, const QString& description) {
    control->setAccessibleName(name);
    if (!description.isEmpty())
        control->setAccessibleDescription(description);
}

void linkCaption(QLabel* caption, QWidget* control) { caption->setBuddy(control); }

void markDecorative(QWidget* picture) { mark(picture, Kind::Decorative); }

void markPressable(QWidget* picture) { mark(picture, Kind::Pressable); }

void markPageTab(QAbstractButton* button) { mark(button, Kind::PageTab); }

} // namespace vk

// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "label.h"
#include "picturebox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace classic {

namespace {

constexpr const char* KindProperty = "classicWindowKind";
constexpr const char* AnnouncerProperty = "classicAnnouncer";     // on the announcer
constexpr const char* AnnouncerOfWindow = "classicAnnouncerOf";   // on its window

bool inClassicWindow(const QWidget* w)
{
    return w->window()->property(KindProperty).isValid();
}

// A window, or a plain container inside one (a scroll box's area): it lists
// only the children the pupil can see.
class Container : public QAccessibleWidget {
public:
    Container(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    int childCount() const override { return int(exposedChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList list = exposedChildren();
        if (index < 0 || index >= list.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(list.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        return int(exposedChildren().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    QWidgetList exposedChildren() const
    {
        QWidgetList list;
        const QWidget* w = widget();
        if (w->isWindow() && !w->isVisible())
            return list;
        for (QObject* o : w->children()) {
            auto* c = qobject_cast<QWidget*>(o);
            if (c && !c->isWindow() && isExposed(c))
                list << c;
        }
        return list;
    }
};

QAccessibleInterface* classicInterface(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    const QVariant kind = w->property(KindProperty);
    if (kind.isValid() && w->isWindow())
        return new Container(w, kind.toInt() == int(WindowKind::Dialog) ? QAccessible::Dialog
                                                                        : QAccessible::Window);
    if (!inClassicWindow(w))
        return nullptr;
    if (w->property(AnnouncerProperty).toBool())
        return new QAccessibleWidget(w, QAccessible::Notification);
    if (qobject_cast<PictureBox*>(w))
        return new QAccessibleWidget(w, QAccessible::Graphic);
    if (w->metaObject() == &QWidget::staticMetaObject)
        return new Container(w, QAccessible::Client);
    return nullptr;
}

// Tells the container of a control that its list of children changed.
class VisibilityWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            && QAccessible::isActive()) {
            if (QWidget* parent = static_cast<QWidget*>(watched)->parentWidget()) {
                QAccessibleEvent reorder(parent, QAccessible::ObjectReorder);
                QAccessible::updateAccessibility(&reorder);
            }
        }
        return false;
    }
};

} // namespace

void exposeAs(QWidget* window, WindowKind kind)
{
    static const bool installed = [] {
        QAccessible::installFactory(classicInterface);
        return true;
    }();
    Q_UNUSED(installed);
    window->setProperty(KindProperty, int(kind));
}

bool isExposed(const QWidget* control)
{
    if (control->isHidden())
        return false;
    if (qobject_cast<const Label*>(control)) {
        const QPalette& p = control->palette();
        if (p.color(QPalette::WindowText).rgb() == p.color(QPalette::Window).rgb())
            return false;
    }
    return true;
}

void watchVisibility(QWidget* control)
{
    static VisibilityWatch* const watch = new VisibilityWatch;   // lives as long as the program
    control->installEventFilter(watch);
}

void announce(QWidget* window, const QString& text)
{
    auto* announcer = qobject_cast<QWidget*>(window->property(AnnouncerOfWindow).value<QObject*>());
    if (!announcer) {
        // Takes no room, draws nothing and never takes the focus.
        announcer = new QWidget(window);
        announcer->setProperty(AnnouncerProperty, true);
        announcer->setGeometry(0, 0, 0, 0);
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->hide();
        window->setProperty(AnnouncerOfWindow, QVariant::fromValue<QObject*>(announcer));
    }
    // A notification is read when it appears.
    announcer->hide();
    announcer->setAccessibleName(text);
    announcer->show();
    QAccessibleEvent alert(announcer, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace classic

// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "errorreport.h"
#include "label.h"
#include "picturebox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace classic {

namespace {

constexpr const char* KindProperty = "classicWindowKind";
constexpr const char* AnnouncerProperty = "classicAnnouncer";     // on the announcer
constexpr const char* AnnouncerOfWindow = "classicAnnouncerOf";   // on its window
constexpr const char* GroupNameProperty = "classicGroupName";      // on a group's members
constexpr const char* OwnNameProperty = "classicOwnName";          // their names of their own

// The reading on opening waits this long, so that it follows what the screen
// reader says of the window and its focus rather than being cut short by it.
constexpr int OpeningReadingDelayMs = 400;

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
    // Announcers also serve windows that are not built from tables.
    if (w->property(AnnouncerProperty).toBool())
        return new QAccessibleWidget(w, QAccessible::Notification);
    if (!inClassicWindow(w))
        return nullptr;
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
        // A heading is read as part of the value beside it: on its own it would
        // be read twice in a row where a screen reader reads a line of the window.
        if (const QWidget* parent = control->parentWidget())
            for (const QObject* sibling : parent->children())
                if (auto* value = qobject_cast<const Label*>(sibling); value && value->heading() == control)
                    return false;
    }
    return true;
}

void watchVisibility(QWidget* control)
{
    static VisibilityWatch* const watch = new VisibilityWatch;   // lives as long as the program
    control->installEventFilter(watch);
}

namespace {

QWidget* announcerOf(QWidget* window)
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
    return announcer;
}

} // namespace

void announce(QWidget* window, const QString& text)
{
    QWidget* announcer = announcerOf(window);
    // A notification is read when it appears.
    announcer->hide();
    announcer->setAccessibleName(text);
    announcer->show();
    QAccessibleEvent alert(announcer, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void announceOnOpening(QWidget* window, std::function<QString()> text)
{
    class Reader : public QObject {
    public:
        Reader(QWidget* w, std::function<QString()> t) : QObject(w), m_text(std::move(t)) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::WindowActivate && watched == parent()) {
                auto* w = static_cast<QWidget*>(watched);
                w->removeEventFilter(this);
                QTimer::singleShot(OpeningReadingDelayMs, w, [w, text = m_text] {
                    guarded([&] {
                        QString reading = text();
                        if (QWidget* focus = w->focusWidget()) {
                            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(focus)) {
                                reading += QLatin1Char(' ') + iface->text(QAccessible::Name);
                                const QString description = iface->text(QAccessible::Description);
                                if (!description.isEmpty())
                                    reading += QStringLiteral(". ") + description;
                            }
                        }
                        announce(w, reading);
                    });
                });
                deleteLater();
            }
            return false;
        }

    private:
        std::function<QString()> m_text;
    };
    // Made now, so that the window holds all of its widgets from the start.
    announcerOf(window);
    window->installEventFilter(new Reader(window, std::move(text)));
}

namespace {

// The name a member of a group is read by: its own, or the group's before it.
void nameMember(QWidget* member, bool entering)
{
    member->setAccessibleName(member->property(OwnNameProperty).toString());
    if (!entering)
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(member);
    const QString own = iface ? iface->text(QAccessible::Name) : QString();
    member->setAccessibleName(member->property(GroupNameProperty).toString() + QStringLiteral(": ") + own);
}

} // namespace

void nameGroupOnEntry(const QString& groupName, const QList<QWidget*>& members)
{
    // The focus change is told to assistive tools after this signal, so the name
    // is in place when they ask for it.
    static const bool watching = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
            if (!now || !now->property(GroupNameProperty).isValid())
                return;
            const bool entering = !old || old->property(GroupNameProperty) != now->property(GroupNameProperty);
            guarded([&] { nameMember(now, entering); });
        });
        return true;
    }();
    Q_UNUSED(watching);
    for (QWidget* member : members) {
        member->setProperty(OwnNameProperty, member->accessibleName());
        member->setProperty(GroupNameProperty, groupName);
    }
}

QString signInWords(const QString& text)
{
    const QString sign = text.trimmed();
    if (sign.isEmpty() || sign == QLatin1String("_"))
        return QStringLiteral("знака нет");
    if (sign == QLatin1String(","))
        return QStringLiteral("запятая");
    if (sign == QLatin1String(";"))
        return QStringLiteral("точка с запятой");
    if (sign == QLatin1String(":"))
        return QStringLiteral("двоеточие");
    if (sign == QLatin1String("-"))
        return QStringLiteral("тире");
    return QStringLiteral("«") + sign + QStringLiteral("»");
}

} // namespace classic

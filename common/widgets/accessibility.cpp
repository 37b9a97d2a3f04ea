// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "blankedit.h"
#include "core/blanksign.h"
#include "core/errorchannel.h"
#include "label.h"
#include "picturebox.h"
#include "sidetable.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace widgets {

namespace {

// What this layer knows of a widget for assistive tools. The factory below
// is asked about every widget whenever one is read or changes.
struct Marks {
    std::optional<WindowKind> kind;   // a window built from a table
    bool announcer = false;           // a window's announcer
    QPointer<QWidget> announcerOf;    // on a window: its announcer
    QAccessible::Id group = 0;        // on a group's members
    bool concealed = false;           // kept from assistive tools for now
};

SideTable<Marks>& marksTable()
{
    static SideTable<Marks> table;
    return table;
}

// May return null, so every caller tests the pointer before it reads a field; marksFor() is the
// one to write through.
const Marks* marksOf(const QObject* o)
{
    return marksTable().find(o);
}

Marks& marksFor(QObject* o)
{
    return marksTable().entryFor(o);
}

// The mark is looked up on the top-level window, not on w itself. A window that has only been
// given an announcer has marks too but no kind, so it does not count.
bool inClassicWindow(const QWidget* w)
{
    const Marks* marks = marksOf(w->window());
    return marks && marks->kind;
}

// A group of controls with a name of its own, which they do not show: a question
// and its options. It stands in its container for its members.
class Group : public QAccessibleInterface {
public:
    // Members are kept as QPointers, so one that is destroyed drops out of exposed() by itself.
    // Their order here is the order of the group's children.
    Group(QWidget* area, const QString& name, const QList<QWidget*>& members) : m_area(area), m_name(name)
    {
        for (QWidget* member : members)
            m_members << member;
    }

    bool isValid() const override { return !m_area.isNull(); }
    // A group has no QObject behind it, so Qt cannot find it from an object. It is registered by
    // hand in groupControls() and reached by its id through groupOf().
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_area ? m_area->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override
    {
        for (QWidget* member : exposed())
            if (member->hasFocus())
                return QAccessible::queryAccessibleInterface(member);
        return nullptr;
    }
    // x and y are screen coordinates, so each member's rectangle is mapped to the screen before
    // the test.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (QWidget* member : exposed())
            if (QRect(member->mapToGlobal(QPoint(0, 0)), member->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(member);
        return nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_area); }
    // The index counts only the members exposed now: of three members with the second hidden,
    // child(1) is the third and child(2) is null.
    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList list = exposed();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index)) : nullptr;
    }
    int childCount() const override { return int(exposed().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A child that is no widget casts to null, which exposed() never holds, so the answer is
        // -1 for it as for a stranger.
        return child ? int(exposed().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_name : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // Starts as a null rectangle, which adds nothing to a union; with no member exposed it is
        // returned as it is.
        QRect r;
        for (QWidget* member : exposed())
            r |= QRect(member->mapToGlobal(QPoint(0, 0)), member->size());
        return r;
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = exposed().isEmpty();
        return s;
    }

private:
    // Worked out afresh on each call, because members may be hidden, concealed or destroyed at any
    // time. The count, the indexes, the rectangle and the invisible state all come from here, so
    // they agree with one another.
    QWidgetList exposed() const
    {
        QWidgetList list;
        for (const QPointer<QWidget>& member : m_members)
            if (member && isExposed(member))
                list << member;
        return list;
    }

    QPointer<QWidget> m_area;
    QString m_name;
    QList<QPointer<QWidget>> m_members;
};

// Ends a group's reading with the area its members stand in.
class GroupEnd : public QObject {
public:
    // Being a child of the area, this object is destroyed along with it, and its destructor then
    // removes the group's interface from Qt's registry. Nobody else has to keep a pointer to it.
    GroupEnd(QObject* area, QAccessible::Id id) : QObject(area), m_id(id) {}
    ~GroupEnd() override { QAccessible::deleteAccessibleInterface(m_id); }

private:
    QAccessible::Id m_id;
};

Group* groupOf(const QWidget* w)
{
    // An id of 0 means no group. For an id whose interface has already been deleted Qt returns
    // null, and the cast passes that null on.
    const Marks* marks = marksOf(w);
    return marks && marks->group ? dynamic_cast<Group*>(QAccessible::accessibleInterface(marks->group))
                                 : nullptr;
}

// A window, or a plain container inside one (a scroll box's area): it lists
// only the children the pupil can see, a group once in place of its members.
class Container : public QAccessibleWidget {
public:
    Container(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    int childCount() const override { return int(exposedChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> list = exposedChildren();
        return index >= 0 && index < list.size() ? list.at(index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The cast only serves the pointer comparison. It works because Qt keeps one interface per
        // object, so the list built here holds the same pointers that child() gave out earlier.
        return child ? int(exposedChildren().indexOf(const_cast<QAccessibleInterface*>(child))) : -1;
    }

private:
    QList<QAccessibleInterface*> exposedChildren() const
    {
        QList<QAccessibleInterface*> list;
        const QWidget* w = widget();
        // Only a window is held to being visible itself; a container inside one lists its children
        // by isExposed() alone.
        if (w->isWindow() && !w->isVisible())
            return list;
        for (QObject* o : w->children()) {
            auto* c = qobject_cast<QWidget*>(o);
            // Dialogs and other windows owned by this one are also among its QObject children, but
            // they are read as windows of their own.
            if (!c || c->isWindow() || !isExposed(c))
                continue;
            QAccessibleInterface* iface = groupOf(c);
            if (!iface)
                iface = QAccessible::queryAccessibleInterface(c);
            // Every member of a group yields the same interface, so the group lands where its
            // first exposed member stands: a label, two options and a button are listed as label,
            // group, button.
            if (iface && !list.contains(iface))
                list << iface;
        }
        return list;
    }
};

// A check box of a group: Qt's own reading of it, but inside its group.
class GroupMember : public QAccessibleWidget {
public:
    explicit GroupMember(QAbstractButton* b) : QAccessibleWidget(b, QAccessible::CheckBox) {}

    // Mirrors Container, which lists the group in place of its members: going up from a member
    // must reach the group that going down passed through.
    QAccessibleInterface* parent() const override
    {
        if (Group* g = groupOf(widget()))
            return g;
        return QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        // The generic widget reading does not know a button's caption, so the caption serves as
        // the name when no accessible name gives one.
        if (t == QAccessible::Name && s.isEmpty())
            s = button()->text();
        return s;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList(toggleAction()) << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        // Both actions go through click(), so the button's own signals are sent as for a mouse
        // click, and a disabled button stays as it is.
        if (name == toggleAction() || name == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    // The cast holds because the constructor accepts nothing but a button.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A blank as a screen reader reads it: Qt's edit as it is, but with no
// selection. The program selects a blank's sign whenever the focus reaches it,
// so that a typed sign replaces it; told, that would be said on every blank
// ("selected", "selection deleted", "not selected").
class BlankReading : public QAccessibleWidget, public QAccessibleTextInterface,
                     public QAccessibleEditableTextInterface {
public:
    explicit BlankReading(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // The result travels as a void pointer, so it must already point at the exact base class asked
    // for. With several bases these addresses differ, and returning plain "this" would give the
    // caller the wrong one.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value && !edit()->isReadOnly())
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // Text
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    // Agrees with selection(), which reports the empty range 0 to 0, and the calls that would
    // change a selection do nothing.
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        // endOffset is exclusive, while mid() wants a length: 1 and 3 on "abc" give mid(1, 2),
        // which is "bc".
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QString text = edit()->text();
        const QFontMetrics metrics = edit()->fontMetrics();
        const int left = metrics.horizontalAdvance(text.left(offset));
        // The offset just past the last character is where the caret may stand, with no character
        // to measure, so it gets a width of one pixel. For a one-character text, offset 0 has the
        // character's width and offset 1 has this one.
        const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
        return QRect(edit()->mapToGlobal(QPoint(left, 0)), QSize(width, edit()->height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        Q_UNUSED(offset);
        return QString();
    }

    // Editable text
    void deleteText(int startOffset, int endOffset) override
    {
        // text() returns a copy, so the change reaches the edit only through setText(). The same
        // goes for the two methods below.
        QString text = edit()->text();
        edit()->setText(text.remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override
    {
        QString all = edit()->text();
        edit()->setText(all.insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        QString all = edit()->text();
        edit()->setText(all.replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

// Qt calls this when it first needs an interface for an object and keeps the result, so marks set
// later do not alter a reading already made. Null leaves the object to Qt's other factories and
// its built-in readings. The order of the tests matters: window and announcer marks come first,
// and the rest applies only inside a window marked by exposeAs().
QAccessibleInterface* classicInterface(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    const Marks* marks = marksOf(w);
    if (marks && marks->kind && w->isWindow())
        return new Container(w, *marks->kind == WindowKind::Dialog ? QAccessible::Dialog
                                                                   : QAccessible::Window);
    // Announcers also serve windows that are not built from tables.
    if (marks && marks->announcer)
        return new QAccessibleWidget(w, QAccessible::Notification);
    if (!inClassicWindow(w))
        return nullptr;
    // Only buttons that have joined a group are taken here; others go on to the tests below.
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && groupOf(w))
        return new GroupMember(b);
    if (auto* blank = qobject_cast<BlankEdit*>(w))
        return new BlankReading(blank);
    if (qobject_cast<PictureBox*>(w))
        return new QAccessibleWidget(w, QAccessible::Graphic);
    // Compares the exact meta-object instead of using qobject_cast, which would match every widget
    // and take Qt's own readings away from edits, lists and the like. A QWidget subclass without
    // Q_OBJECT shares this meta-object and so counts as a plain container.
    if (w->metaObject() == &QWidget::staticMetaObject)
        return new Container(w, QAccessible::Client);
    return nullptr;
}

// Tells the container of a control that its list of children changed.
class VisibilityWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // These two events tell of a control shown or hidden relative to its parent, so they come
        // even while the window itself is not on screen. With no assistive tool active there is
        // nobody to tell.
        if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            && QAccessible::isActive()) {
            // The cast holds because watchVisibility() installs this filter on widgets only.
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
    // The factory is installed once, at the first call, however many windows are marked; the kind
    // is recorded on every call. Mark a window before it is first read, since the factory looks at
    // the kind only while making the interface.
    static const bool installed = [] {
        QAccessible::installFactory(classicInterface);
        return true;
    }();
    Q_UNUSED(installed);
    marksFor(window).kind = kind;
}

bool isExposed(const QWidget* control)
{
    // isHidden() looks at the control's own state, not its ancestors', so controls of a window
    // that is not yet shown still count as exposed.
    if (control->isHidden())
        return false;
    if (const Marks* marks = marksOf(control); marks && marks->concealed)
        return false;
    if (qobject_cast<const Label*>(control)) {
        // A label painted in its own background colour cannot be seen, so it is not read either.
        // rgb() leaves transparency out of the comparison.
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

void concealFromReaders(QWidget* control, bool concealed)
{
    // A control without marks counts as not concealed, so revealing one that was never concealed
    // ends here, and no event is sent when nothing changes.
    if (const Marks* marks = marksOf(control); (marks && marks->concealed) == concealed)
        return;
    // Set before the event goes out, because a tool that answers it by asking for the children
    // must already get the new list.
    marksFor(control).concealed = concealed;
    if (QWidget* parent = control->parentWidget(); parent && QAccessible::isActive()) {
        QAccessibleEvent reorder(parent, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
}

void watchVisibility(QWidget* control)
{
    // The filter keeps no state, so one object serves every control. Installing it again on the
    // same control does not make it run twice.
    static VisibilityWatch* const watch = new VisibilityWatch;   // lives as long as the program
    control->installEventFilter(watch);
}

namespace {

QWidget* announcerOf(QWidget* window)
{
    // The pointer to the announcer clears itself if that widget is destroyed, and a new one is
    // then made. Otherwise each window keeps a single announcer, which it owns as its child.
    const Marks* marks = marksOf(window);
    QWidget* announcer = marks ? marks->announcerOf.data() : nullptr;
    if (!announcer) {
        // Takes no room, draws nothing and never takes the focus.
        announcer = new QWidget(window);
        // Marked before anything else is done to it: the factory picks the notification role when
        // the interface is first made, and a call below might already cause that.
        marksFor(announcer).announcer = true;
        announcer->setGeometry(0, 0, 0, 0);
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Hidden explicitly, so that showing the window does not show it along with the other
        // children.
        announcer->hide();
        marksFor(window).announcerOf = announcer;
    }
    return announcer;
}

} // namespace

void announce(QWidget* window, const QString& text)
{
    QWidget* announcer = announcerOf(window);
    // A notification is read when it appears.
    announcer->hide();
    // The text changes while the announcer is hidden, so it is in place when the widget appears.
    // Hiding and showing on every call lets the same text be announced twice in a row.
    announcer->setAccessibleName(text);
    announcer->show();
    QAccessibleEvent alert(announcer, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void describeOnOpening(QWidget* window, const QString& text)
{
    // Clears the description at the first key pressed in the window. It filters the whole
    // application because keys go to the focused child, not to the window. As the window's child
    // it also goes when the window is closed for good before any key.
    class Forgetter : public QObject {
    public:
        explicit Forgetter(QWidget* w) : QObject(w) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // An application filter also sees events of objects that are not widgets, so the type
            // is tested before the cast.
            if (event->type() == QEvent::KeyPress && watched->isWidgetType()
                && static_cast<QWidget*>(watched)->window() == parent()) {
                auto* w = static_cast<QWidget*>(parent());
                qApp->removeEventFilter(this);
                w->setAccessibleDescription(QString());
                // Deleted later, not at once, since this very method of the object is still
                // running. The filter was removed above, so it acts only once.
                deleteLater();
            }
            // The key itself is passed on and does its usual work.
            return false;
        }
    };
    window->setAccessibleDescription(text);
    qApp->installEventFilter(new Forgetter(window));
}

void groupControls(const QString& groupName, const QList<QWidget*>& members)
{
    if (members.isEmpty())
        return;
    // The first member's parent stands for the whole group, so all members should be children of
    // the same container; Container finds a group only among its direct children.
    QWidget* area = members.first()->parentWidget();
    // Registering hands the group over to Qt, which owns it from here on; the GroupEnd made next
    // deletes it together with the area.
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(new Group(area, groupName, members));
    new GroupEnd(area, id);
    for (QWidget* member : members) {
        // Set before the query below, since the factory makes a GroupMember only for a button
        // whose group it can already find.
        marksFor(member).group = id;
        // A reading made before the member joined the group is made afresh.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(member);
        // Only buttons become GroupMembers. For another member, such as a label with the question,
        // the interface is dropped too, and Qt makes it again when next asked.
        if (iface && !dynamic_cast<GroupMember*>(iface))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
}

QString signInWords(const QString& text)
{
    // Read as the check reads it: "_;" and ";;" are a semicolon.
    const QString sign = core::signOf(text);
    // An empty sign gets words of its own, as an empty text would leave a screen reader with
    // nothing to say.
    if (sign.isEmpty())
        return QStringLiteral("знака нет");
    if (sign == QLatin1String(","))
        return QStringLiteral("запятая");
    if (sign == QLatin1String(";"))
        return QStringLiteral("точка с запятой");
    if (sign == QLatin1String(":"))
        return QStringLiteral("двоеточие");
    if (sign == QLatin1String("-"))
        return QStringLiteral("тире");
    // For any other sign the text itself is quoted, trimmed but not reduced by signOf(), so the
    // pupil hears what stands in the blank.
    return QStringLiteral("«") + text.trimmed() + QStringLiteral("»");
}

} // namespace widgets

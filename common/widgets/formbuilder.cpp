// SPDX-License-Identifier: GPL-3.0-or-later
#include "formbuilder.h"

#include "accessibility.h"
#include "blankedit.h"
#include "glyphs.h"
#include "label.h"
#include "memo.h"
#include "picturebox.h"
#include "scrollbox.h"
#include "wrapcheckbox.h"

#include <QHash>
#include <stdexcept>
#include <cstring>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <vector>

namespace widgets {

void setupWindow(QWidget* window, const WindowSpec& spec)
{
    // Before anything can ask assistive tools about the window (the title does).
    exposeAs(window, spec.border == Border::Sizeable ? WindowKind::Frame : WindowKind::Dialog);
    window->setObjectName(QString::fromLatin1(spec.name));
    window->setWindowTitle(QString::fromUtf8(spec.caption));
    applyFont(window, spec.font);
    if (spec.colour != Colour::Inherit)
        setColour(window, spec.colour);

    // Every window is a window of its own in the program's window group: any
    // one can come in front of another and each minimises alone. The title bar
    // offers what the window's border says: a bare one offers nothing (any
    // button would bring the system menu along).
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (spec.border == Border::Sizeable)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    if (spec.border == Border::Sizeable)
        refuseMaximise(window);
    if (spec.border == Border::Dialog)
        keepFixedSize(window);
    setOuterGeometry(window, spec.left, spec.top, spec.outerWidth, spec.outerHeight);
}

namespace {

// Draws a button's glyph when the button is first shown, or painted without
// being shown (as a grab does): a button of a window not yet shown draws none.
class GlyphWhenShown : public QObject {
public:
    GlyphWhenShown(QPushButton* button, QIcon (*glyph)()) : QObject(button), m_glyph(glyph)
    {
        button->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            static_cast<QPushButton*>(watched)->setIcon(m_glyph());
            deleteLater();
        }
        return false;
    }

private:
    QIcon (*m_glyph)();
};

QString plainCaption(const char* text)
{
    QString s = QString::fromUtf8(text ? text : "");
    s.remove(QLatin1Char('&'));
    return s.simplified();
}

QWidget* create(const Control& c, QWidget* parent)
{
    const QString text = QString::fromUtf8(c.text ? c.text : "");
    switch (c.kind) {
    case Kind::Label: {
        auto* l = new Label(parent);
        l->setWordWrap(c.flags & WordWrap);
        l->setFitsCaption(!(c.flags & FixedSize));
        return l;
    }
    case Kind::Button:
    case Kind::CloseButton:
    case Kind::OkButton: {
        auto* b = new QPushButton(text, parent);
        b->setAutoDefault(true);   // Enter presses the focused button
        if (c.kind == Kind::CloseButton)
            new GlyphWhenShown(b, closeGlyph);
        if (c.kind == Kind::OkButton)
            new GlyphWhenShown(b, okGlyph);
        return b;
    }
    case Kind::Blank: {
        auto* e = new BlankEdit(parent);
        if (c.text)
            e->setText(text);
        return e;
    }
    case Kind::ScrollBox: {
        auto* s = new ScrollBox(parent);
        if (c.flags & NoBorder)
            s->setFrameShape(QFrame::NoFrame);
        return s;
    }
    case Kind::Picture:
        return new PictureBox(parent);
    case Kind::Memo: {
        auto* m = new Memo(parent);
        m->setPlainText(text);
        m->setReadOnly(c.flags & ReadOnly);
        m->setVerticalScrollBarPolicy((c.flags & VScrollBar) ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
        return m;
    }
    case Kind::Given:
        break;
    case Kind::CheckBox:
    case Kind::WrapCheckBox: {
        // The whole box is the control: it takes clicks and shows its colour.
        auto* b = new WrapCheckBox(parent);
        b->setText(text);
        b->setWordWrap(c.kind == Kind::WrapCheckBox && (c.flags & WordWrap));
        b->setChecked(c.flags & Checked);
        b->setBackgroundRole(QPalette::Window);
        return b;
    }
    }
    return nullptr;
}

// Controls with a window of their own lie above labels and pictures.
bool isWindowed(Kind k)
{
    return k != Kind::Label && k != Kind::Picture;
}

bool isWindowed(const QWidget* w)
{
    return !qobject_cast<const Label*>(w) && !qobject_cast<const PictureBox*>(w);
}

// The controls a given scroll box holds, in the order they were made: that is
// their tab order, and later ones lie above earlier ones.
QWidgetList ownControls(QWidget* given)
{
    auto* box = qobject_cast<ScrollBox*>(given);
    return box ? box->content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly) : QWidgetList();
}

} // namespace

void buildForm(QWidget* window, std::span<const Control> controls)
{
    QHash<QString, QWidget*> built;
    std::vector<std::pair<const Control*, QWidget*>> order;

    for (const Control& c : controls) {
        QWidget* parent = clientArea(window);
        if (c.parent) {
            auto* box = qobject_cast<ScrollBox*>(built.value(QString::fromLatin1(c.parent)));
            if (!box)
                qFatal("buildForm: %s needs its scroll box %s earlier in the table", c.name, c.parent);
            parent = box->content();
        }
        QWidget* w = nullptr;
        if (c.kind == Kind::Given) {
            w = c.give(window);
            w->setParent(parent);
        } else {
            w = create(c, parent);
        }
        w->setObjectName(QString::fromLatin1(c.name));
        applyFont(w, c.font);
        w->setGeometry(c.left, c.top, c.width, c.height);
        if (c.colour != Colour::Inherit)
            setColour(w, c.colour);
        if (auto* l = qobject_cast<Label*>(w))
            l->setCaption(QString::fromUtf8(c.text ? c.text : ""));
        if (c.flags & Hidden)
            w->setVisible(false);
        if (c.flags & Disabled)
            w->setEnabled(false);
        if (c.flags & HandCursor)
            w->setCursor(Qt::PointingHandCursor);
        if (c.accessibleName)
            w->setAccessibleName(QString::fromUtf8(c.accessibleName));
        else if (c.kind != Kind::Label && c.text)
            w->setAccessibleName(plainCaption(c.text));
        watchVisibility(w);
        built.insert(w->objectName(), w);
        order.emplace_back(&c, w);
        if (c.bind)
            c.bind(window, w);
    }

    for (auto& [c, w] : order) {
        if (isWindowed(c->kind))
            w->raise();
        if (c->kind == Kind::Given) {
            for (QWidget* own : ownControls(w))
                if (isWindowed(own))
                    own->raise();
        }
    }
    for (auto& [c, w] : order) {
        if (auto* box = qobject_cast<ScrollBox*>(w))
            box->fitContent();
    }

    // Texts on grounds they were not designed against (a scheme's) stay legible.
    keepLegible(window);

    // Effective tab order: by tab position within each parent, descending into
    // scroll boxes where they stand.
    std::vector<QWidget*> chain;
    auto collect = [&](auto&& self, const char* parentName) -> void {
        std::vector<std::pair<const Control*, QWidget*>> level;
        for (auto& entry : order) {
            const char* p = entry.first->parent;
            const bool same = (!p && !parentName) || (p && parentName && qstrcmp(p, parentName) == 0);
            if (same && entry.first->tabOrder != NoTabStop)
                level.push_back(entry);
        }
        std::stable_sort(level.begin(), level.end(), [](const auto& a, const auto& b) {
            return a.first->tabOrder < b.first->tabOrder;
        });
        for (auto& [c, w] : level) {
            if (c->kind == Kind::Given && qobject_cast<ScrollBox*>(w)) {
                for (QWidget* own : ownControls(w))
                    if (own->focusPolicy() != Qt::NoFocus)
                        chain.push_back(own);
            } else if (c->kind == Kind::ScrollBox)
                self(self, c->name);
            else if (w->focusPolicy() != Qt::NoFocus)
                chain.push_back(w);
        }
    };
    collect(collect, nullptr);
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // On first activation the first tab stop has the focus, unless the window
    // names another control later.
    if (!chain.empty())
        chain.front()->setFocus(Qt::OtherFocusReason);
}

namespace detail {

void wrongBinding(const QWidget* window, const QWidget* control)
{
    qFatal("%s: control %s does not fit the member its row names", qPrintable(window->objectName()),
           control ? qPrintable(control->objectName()) : "(given, not built yet)");
}

} // namespace detail

const Control& rowNamed(std::span<const Control> controls, const char* name)
{
    for (const Control& c : controls)
        if (std::strcmp(c.name, name) == 0)
            return c;
    throw std::logic_error(std::string("no control named ") + name);
}

} // namespace widgets

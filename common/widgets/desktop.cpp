// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"

#include "core/errorchannel.h"
#include "scrollbox.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace widgets {

namespace {

// What a window built from a table remembers of its design.
constexpr const char* DesignedClientSize = "classicDesignedClientSize";
constexpr const char* FixedFrame = "classicFixedFrame";
constexpr const char* PageName = "screenFitPage";

const QSize ClassicFrame(FrameWidth, FrameHeight);

// Keeps the scrolled page as large as the window, however the window is sized.
class FillsWindow : public QObject {
public:
    FillsWindow(QWidget* page, QWidget* window) : QObject(page), m_page(page)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == m_page->parentWidget())
            m_page->setGeometry(m_page->parentWidget()->rect());
        return false;
    }

private:
    QWidget* m_page;
};

// Undoes a maximised state that the pupil asked for. Some window managers
// (openbox) offer maximise on every window that can be resized, whatever the
// window asks for; a window without a maximise button keeps its size there
// too. A state the program gives a hidden window stays.
class RefusesMaximise : public QObject {
public:
    explicit RefusesMaximise(QWidget* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::WindowStateChange)
            return false;
        core::guarded([this] {
            if (m_window->isVisible() && (m_window->windowState() & Qt::WindowMaximized)) {
                // After the change is through, not within it.
                QTimer::singleShot(0, this, [this] {
                    core::guarded([this] { m_window->setWindowState(m_window->windowState() & ~Qt::WindowMaximized); });
                });
            }
        });
        return false;
    }

private:
    QWidget* m_window;
};

ScrollBox* pageOf(const QWidget* window)
{
    return window->findChild<ScrollBox*>(QLatin1String(PageName), Qt::FindDirectChildrenOnly);
}

// The window's controls move into a scrolled page of the designed client size,
// which fills the window whatever its size; each control keeps its place,
// visibility, name and tab order on the page.
ScrollBox* scrolledPage(QWidget* window, const QSize& designed)
{
    if (ScrollBox* page = pageOf(window))
        return page;
    auto* page = new ScrollBox(window);
    page->setObjectName(QLatin1String(PageName));
    page->setFrameShape(QFrame::NoFrame);
    QWidget* content = page->content();
    content->resize(designed);
    for (QObject* child : window->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control == page || control->isWindow())
            continue;
        const bool hidden = control->isHidden();
        const QRect place = control->geometry();
        control->setParent(content);
        control->setGeometry(place);
        control->setVisible(!hidden);
    }
    page->setGeometry(window->rect());
    page->show();
    new FillsWindow(page, window);
    return page;
}

bool hasControls(const QWidget* window)
{
    for (const QObject* child : window->children())
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow())
            return true;
    return false;
}

void resizeClient(QWidget* window, const QSize& client)
{
    if (window->property(FixedFrame).toBool())
        window->setFixedSize(client);
    else
        window->resize(client);
}

// The client size the window takes within an area with room for its frame:
// the designed one, or as much of it as there is room for, the rest scrolled.
QSize fitClient(QWidget* window, const QSize& frame, const QRect& area)
{
    const QSize designed = window->property(DesignedClientSize).toSize();
    if (!designed.isValid())
        return window->size();   // not built from a table: as it is
    QSize client = designed;
    if (area.isValid()) {
        const QSize room = area.size() - frame;
        client = designed.boundedTo(room);
        if (client != designed) {
            // Room for the scroll bar of the axis that does not fit, where the
            // area has it, so that the other axis need not scroll too.
            const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
            const bool tall = designed.height() > room.height();
            client.setWidth(std::min(designed.width() + (tall ? bar : 0), room.width()));
            const bool wide = designed.width() + (tall ? bar : 0) > client.width();
            client.setHeight(std::min(designed.height() + (wide ? bar : 0), room.height()));
        }
    }
    resizeClient(window, client);
    // Controls built already go onto the page now; a window built later puts
    // them there itself (clientArea).
    if (client != designed && hasControls(window))
        scrolledPage(window, designed);
    if (ScrollBox* page = pageOf(window))
        page->setGeometry(window->rect());
    return client;
}

} // namespace

// At a fractional scale Qt reads a framed window's place back in whole logical
// pixels, rounding the client's place and the frame's margins each on its own;
// the margins follow the window manager's title font, which is the system's. The place read back
// can then be a pixel below or right of the one given: a window put against
// the far edges keeps that pixel free.
QRect placingArea(const QScreen* screen)
{
    QRect area = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    if (ratio != std::floor(ratio))
        area.adjust(0, 0, -1, -1);
    return area;
}

void setOuterSize(QWidget* window, int outerWidth, int outerHeight)
{
    const QSize client(outerWidth - FrameWidth, outerHeight - FrameHeight);
    window->setProperty(DesignedClientSize, client);
    resizeClient(window, client);
}

void refuseMaximise(QWidget* window)
{
    new RefusesMaximise(window);
}

void keepFixedSize(QWidget* window)
{
    window->setProperty(FixedFrame, true);
    window->setFixedSize(window->size());
}

QWidget* clientArea(QWidget* window)
{
    if (ScrollBox* page = pageOf(window))
        return page->content();
    const QSize designed = window->property(DesignedClientSize).toSize();
    if (designed.isValid() && designed != window->size())
        return scrolledPage(window, designed)->content();
    return window;
}

QScreen* homeScreen(const QWidget* window, const QRect& place)
{
    if (const QWidget* opener = window->parentWidget())
        if (QScreen* s = opener->window()->screen())
            return s;
    if (place.isValid())
        if (QScreen* s = QGuiApplication::screenAt(place.center()))
            return s;
    if (window->isVisible() && window->screen())
        return window->screen();
    return QGuiApplication::primaryScreen();
}

QPoint fitInto(const QRect& outer, const QRect& area)
{
    auto fit = [](int start, int length, int areaStart, int areaLength) {
        const int highest = areaStart + areaLength - length;
        return std::max(areaStart, std::min(start, highest));
    };
    return {fit(outer.left(), outer.width(), area.left(), area.width()),
            fit(outer.top(), outer.height(), area.top(), area.height())};
}

void takeKeyboard(QWidget* window)
{
    if (QWindow* handle = window->windowHandle())
        handle->requestActivate();
    else
        window->activateWindow();
}

void handKeyboardBack(QWidget* window)
{
    QWidget* opener = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!opener || !window->windowHandle() || QGuiApplication::focusWindow() != window->windowHandle())
        return;
    QTimer::singleShot(0, opener, [opener, hidden = QPointer<QWidget>(window)] {
        QWidget* active = QApplication::activeWindow();
        const bool stillHidden = !hidden || !hidden->isVisible();
        if (stillHidden && opener->isVisible() && (!active || active == hidden))
            takeKeyboard(opener);
    });
}

void setOuterGeometry(QWidget* window, int left, int top, int outerWidth, int outerHeight)
{
    setOuterSize(window, outerWidth, outerHeight);
    const QRect designed(left, top, outerWidth, outerHeight);
    QPoint place = designed.topLeft();
    if (const QScreen* screen = homeScreen(window, designed)) {
        const QRect area = screen->availableGeometry();
        const QSize outer = fitClient(window, ClassicFrame, area) + ClassicFrame;
        place = fitInto(QRect(designed.topLeft(), outer), placingArea(screen));
    }
    window->move(place);   // a top-level move places the frame
}

void centreOnDesktop(QWidget* window)
{
    const QScreen* screen = homeScreen(window);
    if (!screen)
        return;
    const QRect desk = screen->geometry();
    // Before the first showing the frame is not known yet: assume the classic one.
    QSize frame = window->frameGeometry().size() - window->size();
    if (!window->testAttribute(Qt::WA_WState_Created) || frame.isEmpty())
        frame = ClassicFrame;
    const QSize outer = fitClient(window, frame, screen->availableGeometry()) + frame;
    const QPoint centred(desk.left() + (desk.width() - outer.width()) / 2,
                         desk.top() + (desk.height() - outer.height()) / 2);
    window->move(fitInto(QRect(centred, outer), placingArea(screen)));
}

bool closesOnEscape(const QKeyEvent* event, const std::function<void()>& close)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    core::guarded(close);
    return true;
}

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* watched, QObject* context, std::function<void()> then)
        : QObject(watched), m_context(context), m_then(std::move(then))
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After the paint and the flush it belongs to, not within them.
            QTimer::singleShot(0, this, [this] {
                if (m_context)
                    core::guarded(m_then);
                deleteLater();
            });
        }
        return false;
    }

private:
    QPointer<QObject> m_context;
    std::function<void()> m_then;
};

} // namespace

void afterFirstPaint(QWidget* watched, QObject* context, std::function<void()> then)
{
    new FirstPaintWatch(watched, context, std::move(then));
}

} // namespace widgets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/helpviewer.h"

#include "widgets/accessibility.h"
#include "widgets/desktop.h"
#include "core/errorchannel.h"
#include "help/helpfile.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>
#include <memory>
#include <optional>

namespace help {

namespace {

constexpr int PopupWidth = 400;
const QString TitlePrefix = QStringLiteral("Справка — ");

QUrl topicUrl(int context)
{
    return QUrl(QStringLiteral("topic:%1").arg(context));
}

// A caption shown exactly as written: Qt takes "[*]" in a caption for the place
// of its unsaved-changes mark and drops it, but shows "[*][*]" as "[*]".
QString exactCaption(QString caption)
{
    return caption.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

// The file read now, with the topic checked; on failure the error is reported and
// an empty result returned.
std::optional<HelpDocument> loadWithTopic(const QString& fileName, int context)
{
    ParseResult r = loadHelpFile(fileName);
    if (!r.ok()) {
        core::reportError(r.error);
        return std::nullopt;
    }
    if (!r.document.topic(context)) {
        core::reportError(QStringLiteral("В файле справки «%1» нет темы номер %2.")
                                 .arg(QFileInfo(r.document.fileName).absoluteFilePath(), QString::number(context)));
        return std::nullopt;
    }
    return std::move(r.document);
}

// ---------------------------------------------------------------------------
// Screens

QScreen* screenFor(QWidget* owner, const QPoint& fallback)
{
    QScreen* screen = owner ? owner->window()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::screenAt(fallback);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen;
}

QRect availableAreaFor(QWidget* owner, const QPoint& fallback)
{
    const QScreen* screen = screenFor(owner, fallback);
    return screen ? screen->availableGeometry() : QRect();
}

// The frame the window system puts around w (none for a frameless window).
// A window manager frames a window only once it is shown, and frames differ:
// the classic frame is assumed at the least, as for the programs' other
// windows, so that a window sized to the screen keeps its title bar on it.
QMargins frameMarginsOf(QWidget* w)
{
    if (w->windowFlags() & Qt::FramelessWindowHint) {
        w->winId();   // the native window, so that its frame is known
        const QWindow* handle = w->windowHandle();
        return handle ? handle->frameMargins() : QMargins();
    }
    constexpr int side = widgets::FrameWidth / 2;
    QMargins frame(side, widgets::FrameHeight - side, side, side);
    if (const QWindow* handle = w->testAttribute(Qt::WA_WState_Created) ? w->windowHandle() : nullptr) {
        const QMargins known = handle->frameMargins();
        frame = QMargins(qMax(frame.left(), known.left()), qMax(frame.top(), known.top()),
                         qMax(frame.right(), known.right()), qMax(frame.bottom(), known.bottom()));
    }
    return frame;
}

// Moves w, frame and all, to frameTopLeft or as little away from it as keeps it
// wholly inside area; a window larger than room (the area, unless given) is
// first made smaller if it may be.
void placeInside(QWidget* w, const QRect& area, QPoint frameTopLeft, bool mayShrink, QRect room = QRect())
{
    if (area.isEmpty())
        return;
    const QMargins m = frameMarginsOf(w);
    if (mayShrink) {
        if (room.isEmpty())
            room = area;
        const QSize client(room.width() - m.left() - m.right(), room.height() - m.top() - m.bottom());
        const QSize fitting = w->size().boundedTo(client).expandedTo(w->minimumSize());
        if (fitting != w->size())
            w->resize(fitting);
    }
    const QSize frame = w->size().grownBy(m);
    frameTopLeft.setX(qBound(area.left(), frameTopLeft.x(), qMax(area.left(), area.right() + 1 - frame.width())));
    frameTopLeft.setY(qBound(area.top(), frameTopLeft.y(), qMax(area.top(), area.bottom() + 1 - frame.height())));
    w->move(frameTopLeft);
}

// A text browser for the topics of one help file. It shows only what the file
// holds: every topic is put in here as Markdown with raw HTML off, and nothing
// is ever fetched from disk or network (no image, no style sheet, no page).

class TopicBrowser : public QTextBrowser {
public:
    explicit TopicBrowser(QWidget* parent) : QTextBrowser(parent)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        // A word too long for a line is broken rather than cut off.
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document()->setUndoRedoEnabled(false);
        // A caret that the arrow keys move, so that a screen reader reads the
        // text line by line; Tab still goes from link to link, and the link it
        // reaches is read out with the key that follows it.
        setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
        // The browser keeps the way back; the text of each topic it goes to is
        // put in when it gets there, from the file as read last.
        core::connectGuarded(this, &QTextBrowser::sourceChanged, this, &TopicBrowser::fill);
    }

    void setTopics(const HelpDocument* doc) { m_doc = doc; }

    void showTopic(int context) { setSource(topicUrl(context), QTextDocument::MarkdownResource); }

    int currentTopic() const { return linkTarget(source().toString()); }

    // Whether every topic on the way back and forth is still in the file.
    bool historyStillValid() const
    {
        for (int i = -backwardHistoryCount(); i <= forwardHistoryCount(); ++i)
            if (i != 0 && !(m_doc && m_doc->topic(linkTarget(historyUrl(i).toString()))))
                return false;
        return true;
    }

protected:
    // Tab from link to link: the link reached is read out.
    bool focusNextPrevChild(bool next) override
    {
        const bool onLink = QTextBrowser::focusNextPrevChild(next);
        core::guarded([&] {
            const QTextCursor cursor = textCursor();
            if (onLink && hasFocus() && cursor.hasSelection())
                widgets::announce(window(), QStringLiteral("Ссылка: ") + linkName(cursor)
                                                + QStringLiteral(". Enter открывает её."));
        });
        return onLink;
    }

public:
    QVariant loadResource(int type, const QUrl& name) override
    {
        // A topic's real text comes in fill(); here only a stand-in, so that the
        // browser's own loader, which would let HTML through, never sees it.
        QVariant standIn;
        core::guarded([&] {
            if (type == QTextDocument::MarkdownResource && m_doc && m_doc->topic(linkTarget(name.toString())))
                standIn = QStringLiteral(" ");
        });
        return standIn;
    }

private:
    void fill(const QUrl& url)
    {
        const Topic* t = m_doc ? m_doc->topic(linkTarget(url.toString())) : nullptr;
        if (!t)
            return;
        fillDocument(document(), *t);
        setTextCursor(QTextCursor(document()));   // at the top, before the first link
    }

    const HelpDocument* m_doc = nullptr;
};

// ---------------------------------------------------------------------------
// The contents. A row made current while the focus is elsewhere (the topic went
// to by a link or "Назад") is shown, but not told to a screen reader as a focus
// move: it would follow it away from the text the pupil reads with the arrows.

class ContentsList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        if (hasFocus())
            QListWidget::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }
};

// ---------------------------------------------------------------------------
// The help window: contents on the left, the topic on the right, "Назад" above.

class HelpWindow : public QWidget {
public:
    HelpWindow()
    {
        setObjectName(QStringLiteral("helpWindow"));
        // No accessible name of its own: a screen reader reads the caption,
        // which names the topic.
        setWindowTitle(QStringLiteral("Справка"));
        // The help window never keeps the program running after its main window closes.
        setAttribute(Qt::WA_QuitOnClose, false);

        m_back = new QPushButton(QStringLiteral("&Назад"), this);
        m_back->setObjectName(QStringLiteral("helpBack"));
        m_back->setAccessibleName(QStringLiteral("Назад"));
        m_back->setAccessibleDescription(QStringLiteral("Вернуться к предыдущей теме"));
        m_back->setToolTip(QStringLiteral("Вернуться к предыдущей теме (Alt+Стрелка влево)"));
        m_back->setEnabled(false);

        auto* contentsLabel = new QLabel(QStringLiteral("&Содержание"), this);
        contentsLabel->setObjectName(QStringLiteral("helpContentsLabel"));
        m_contents = new ContentsList(this);
        m_contents->setObjectName(QStringLiteral("helpContents"));
        m_contents->setAccessibleName(QStringLiteral("Содержание справки"));
        m_contents->setWordWrap(true);
        contentsLabel->setBuddy(m_contents);

        m_text = new TopicBrowser(this);
        m_text->setObjectName(QStringLiteral("helpTopic"));
        m_text->setAccessibleName(QStringLiteral("Текст темы"));
        m_text->setTopics(&m_doc);

        auto* left = new QWidget(this);
        auto* leftLayout = new QVBoxLayout(left);
        leftLayout->setContentsMargins(0, 0, 0, 0);
        leftLayout->addWidget(contentsLabel);
        leftLayout->addWidget(m_contents);

        auto* splitter = new QSplitter(Qt::Horizontal, this);
        splitter->setObjectName(QStringLiteral("helpSplitter"));
        splitter->setChildrenCollapsible(false);
        splitter->addWidget(left);
        splitter->addWidget(m_text);
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({230, 550});

        auto* top = new QHBoxLayout;
        top->addWidget(m_back);
        top->addStretch(1);

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(top);
        layout->addWidget(splitter, 1);

        resize(800, 560);

        using core::connectGuarded;
        core::connectGuarded(m_back, &QPushButton::clicked, m_text, [this](bool) { m_text->backward(); });
        auto* backKey = new QShortcut(QKeySequence::Back, this);
        core::connectGuarded(backKey, &QShortcut::activated, m_text, &QTextBrowser::backward);
        core::connectGuarded(m_text, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
        auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        core::connectGuarded(closeKey, &QShortcut::activated, this, &QWidget::close);

        core::connectGuarded(m_contents, &QListWidget::currentRowChanged, this, &HelpWindow::chooseRow);
        core::connectGuarded(m_text, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
        core::connectGuarded(m_text, &QTextBrowser::sourceChanged, this, &HelpWindow::shown);
    }

    // Shows context of a freshly read document. History survives only while the
    // window stays open on the same file and its topics are all still there.
    void open(HelpDocument doc, int context, QWidget* owner, bool readOn = false)
    {
        const bool sameFile = isVisible() && !m_doc.fileName.isEmpty()
            && m_doc.fileName.compare(doc.fileName, Qt::CaseInsensitive) == 0;
        m_doc = std::move(doc);
        const bool keepHistory = sameFile && m_text->historyStillValid();

        {
            // Row n is topic n of the file; all rows go in at once.
            QStringList titles;
            titles.reserve(m_doc.topics.size());
            for (const Topic& t : std::as_const(m_doc.topics))
                titles.append(withBreaks(t.title));
            const QSignalBlocker quiet(m_contents);
            m_contents->clear();
            m_contents->addItems(titles);
        }
        m_text->showTopic(context);
        if (!keepHistory)
            m_text->clearHistory();

        if (!isVisible())
            place(owner);
        if (isMinimized())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
        // Come by a link from the pop-up's text: the arrows read on in the topic.
        if (readOn)
            m_text->setFocus(Qt::OtherFocusReason);
    }

private:
    // The topic the browser went to, by a link, the contents, "Назад" or a call.
    void shown(const QUrl& url)
    {
        const int context = linkTarget(url.toString());
        const Topic* t = m_doc.topic(context);
        if (!t)
            return;
        setWindowTitle(exactCaption(TitlePrefix + t->title));
        const QSignalBlocker quiet(m_contents);
        m_contents->setCurrentRow(int(m_doc.index.value(context, -1)));
        // The topic chosen, read out; the focus stays where the choice was made.
        // Its title is said once: by the contents row chosen, or else as the
        // heading its text begins with.
        if (isVisible()) {
            QString text = m_text->toPlainText().simplified();
            const bool headed = text.startsWith(t->title.simplified());
            if (headed && m_contents->hasFocus())
                text = text.mid(t->title.simplified().size()).trimmed();
            else if (!headed)
                text = t->title + QStringLiteral(". ") + text;
            widgets::announce(this, text);
        }
    }

    void chooseRow(int row)
    {
        if (row >= 0 && row < m_doc.topics.size() && m_doc.topics[row].context != m_text->currentTopic())
            m_text->showTopic(m_doc.topics[row].context);
    }

    void followLink(const QUrl& url)
    {
        const int target = linkTarget(url.toString());
        if (m_doc.topic(target) && target != m_text->currentTopic())
            m_text->showTopic(target);
    }

    // Opened from hidden: where it was, if that lies wholly on the owner's screen,
    // else centred on the owner there.
    void place(QWidget* owner)
    {
        const QScreen* screen = screenFor(owner, QPoint());
        if (!screen || screen->availableGeometry().isEmpty())
            return;
        const QRect area = screen->availableGeometry();
        const QMargins m = frameMarginsOf(this);
        QRect frame(pos(), size().grownBy(m));
        if (!m_placed || !area.contains(frame)) {
            frame.moveCenter(owner ? owner->window()->frameGeometry().center() : area.center());
            m_placed = true;
        }
        // Sized to the free area, placed as the other windows are (widgets::placingArea).
        placeInside(this, widgets::placingArea(screen), frame.topLeft(), true, area);
    }

    QPushButton* m_back = nullptr;
    QListWidget* m_contents = nullptr;
    TopicBrowser* m_text = nullptr;
    HelpDocument m_doc;
    bool m_placed = false;
};

QPointer<HelpWindow>& theWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

// ---------------------------------------------------------------------------
// The pop-up: a topic in tooltip colours, a small window of its own that takes
// the keyboard focus (so a screen reader reads it). Esc or a click anywhere but
// on one of its links closes it.

class Popup;

void openInWindow(QWidget* owner, const QString& fileName, int context, bool readOn);

QPointer<Popup>& thePopup()
{
    static QPointer<Popup> popup;
    return popup;
}

class PopupText : public TopicBrowser {
public:
    using TopicBrowser::TopicBrowser;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        core::guarded([&] {
            TopicBrowser::mousePressEvent(e);
            // A press on a link stays here, so the link opens on release; any
            // other press goes on to the pop-up, which closes.
            if (!anchorAt(e->position().toPoint()).isEmpty())
                e->accept();
            else
                e->ignore();
        });
    }
};

class Popup : public QFrame {
public:
    Popup(QWidget* owner, const QString& fileName, HelpDocument doc, int context)
        : QFrame(owner ? owner->window() : nullptr, Qt::Tool | Qt::FramelessWindowHint)
        , m_owner(owner)
        , m_fileName(fileName)
        , m_doc(std::move(doc))
    {
        const Topic& topic = *m_doc.topic(context);
        setObjectName(QStringLiteral("helpPopup"));
        setAccessibleName(QStringLiteral("Справка: ") + topic.title);
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_QuitOnClose, false);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        // Its own font and colours: nothing is inherited from the owner window.
        setFont(QToolTip::font());
        QPalette pal = QToolTip::palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
        pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
        pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
        setPalette(pal);
        setAutoFillBackground(true);

        m_text = new PopupText(this);
        m_text->setObjectName(QStringLiteral("helpPopupText"));
        m_text->setAccessibleName(topic.title);
        m_text->setFrameShape(QFrame::NoFrame);
        m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Links by mouse and keyboard; no selection, so a click on the text closes.
        m_text->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard
                                        | Qt::TextSelectableByKeyboard);
        m_text->setTopics(&m_doc);
        m_text->showTopic(context);
        // Read whole as the pop-up opens, and not again at each key; the arrow
        // keys then go through it.
        widgets::describeOnOpening(this, m_text->toPlainText().simplified());

        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(8, 6, 8, 8);
        m_layout->addWidget(m_text);
        setFixedWidth(PopupWidth);

        core::connectGuarded(m_text, &QTextBrowser::anchorClicked, this, &Popup::followLink);
        qApp->installEventFilter(this);
    }

    // Top-left at pos, shifted only as far as needed to stay on the owner's screen.
    void showAt(const QPoint& pos)
    {
        const QRect area = availableAreaFor(m_owner, pos);

        // The height the wrapped text needs, at most the screen's.
        const QMargins m = m_layout->contentsMargins();
        const int chrome = 2 * frameWidth() + m.top() + m.bottom();
        const int limit = area.isEmpty() ? QWIDGETSIZE_MAX : area.height();
        const int textWidth = PopupWidth - m.left() - m.right() - 2 * frameWidth();
        setFixedHeight(qMin(limit, textHeight(textWidth, limit - chrome) + chrome));

        placeInside(this, area.isEmpty() ? QRect(pos, size()) : area, pos, false);
        show();
        activateWindow();
        m_text->setFocus(Qt::PopupFocusReason);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        core::guarded([this] { dismiss(true); });
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        core::guarded([&] {
            if (e->key() == Qt::Key_Escape) {
                e->accept();
                dismiss(true);
                return;
            }
            // Enter away from a link opens the whole reference at this topic.
            if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
                e->accept();
                followLink(topicUrl(m_text->currentTopic()));
                return;
            }
            QFrame::keyPressEvent(e);
        });
    }

    bool event(QEvent* e) override
    {
        // Another program's window took the focus: the pop-up has done its job.
        if (e->type() == QEvent::WindowDeactivate && isVisible())
            core::guarded([this] { dismiss(false); });
        return QFrame::event(e);
    }

    // A press anywhere in the program outside the pop-up closes it; the press
    // itself goes on to where it was aimed.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::NonClientAreaMouseButtonPress) {
            core::guarded([&] {
                auto* w = qobject_cast<QWidget*>(watched);
                if (w && w->window() != this && isVisible())
                    dismiss(false);
            });
        }
        return false;
    }

private:
    // The height of the text laid out at width, or limit if it is taller.
    int textHeight(int width, int limit) const
    {
        const QTextDocument* doc = m_text->document();
        // Each line of the file takes at least one line on screen: a topic with
        // more lines than fit needs no laying out to know it.
        if (qint64(doc->blockCount()) * QFontMetrics(doc->defaultFont()).lineSpacing() >= limit)
            return limit;
        // Laid out apart: the browser lays out its own text at its own width.
        const std::unique_ptr<QTextDocument> probe(doc->clone());
        probe->setTextWidth(width);
        return qMin(limit, int(std::ceil(probe->size().height())));
    }

    // Closes the pop-up; the owner's window gets the keyboard back when the
    // pop-up had it and nothing else was chosen instead.
    void dismiss(bool backToOwner)
    {
        const bool hadFocus = isActiveWindow();
        close();
        if (backToOwner && hadFocus && m_owner)
            m_owner->window()->activateWindow();
    }

    void followLink(const QUrl& url)
    {
        const int target = linkTarget(url.toString());
        const QPointer<QWidget> owner = m_owner;
        const QString fileName = m_fileName;
        dismiss(false);
        if (target > 0)
            openInWindow(owner, fileName, target, true);
    }

    QPointer<QWidget> m_owner;
    QString m_fileName;
    HelpDocument m_doc;
    PopupText* m_text = nullptr;
    QVBoxLayout* m_layout = nullptr;
};

// ---------------------------------------------------------------------------
// Accessibility: the help window is a frame and the pop-up a dialog, not the
// anonymous filler a plain widget would be.

QAccessibleInterface* accessibleHelpWindows(const QString&, QObject* object)
{
    if (auto* w = dynamic_cast<HelpWindow*>(object))
        return new QAccessibleWidget(w, QAccessible::Window);
    if (auto* p = dynamic_cast<Popup*>(object))
        return new QAccessibleWidget(p, QAccessible::Dialog);
    return nullptr;
}

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleHelpWindows);
        return true;
    }();
    Q_UNUSED(installed);
}

HelpWindow* ensureWindow()
{
    QPointer<HelpWindow>& w = theWindow();
    if (!w) {
        installAccessibility();
        w = new HelpWindow;
        // One per application; it goes with the application.
        core::connectGuarded(qApp, &QCoreApplication::aboutToQuit, w.data(),
                                [](auto...) { delete theWindow().data(); });
    }
    return w;
}

void openInWindow(QWidget* owner, const QString& fileName, int context, bool readOn)
{
    core::guarded([&] {
        std::optional<HelpDocument> doc = loadWithTopic(fileName, context);
        if (!doc)
            return;
        ensureWindow()->open(std::move(*doc), context, owner, readOn);
    });
}

} // namespace

void showContext(QWidget* owner, const QString& fileName, int context)
{
    openInWindow(owner, fileName, context, false);
}

void showPopup(QWidget* owner, const QString& fileName, int context, const QPoint& globalPos)
{
    core::guarded([&] {
        if (Popup* old = thePopup())
            old->close();
        std::optional<HelpDocument> doc = loadWithTopic(fileName, context);
        if (!doc)
            return;
        installAccessibility();
        auto* popup = new Popup(owner, fileName, std::move(*doc), context);
        thePopup() = popup;
        popup->showAt(globalPos);
    });
}

void bindF1(QWidget* window, const QString& fileName, int context)
{
    if (!window)
        return;
    core::guarded([&] {
        const QString name = QStringLiteral("helpF1Shortcut");
        for (QShortcut* old : window->findChildren<QShortcut*>(name, Qt::FindDirectChildrenOnly))
            delete old;
        auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
        key->setObjectName(name);
        key->setContext(Qt::WindowShortcut);
        const QPointer<QWidget> target = window;
        core::connectGuarded(key, &QShortcut::activated, window, [target, fileName, context] {
            if (target)
                showPopup(target, fileName, context, target->mapToGlobal(QPoint(0, 0)));
        });
    });
}

// A link for the ear: its words, after the name it stands beside when that
// name is short, set apart from the link by a bracket or a dash, and the link
// alone would sound like every other ("Запятая — подробнее"). A link within
// a sentence is read by its own words.
QString linkName(const QTextCursor& link)
{
    const QTextBlock block = link.block();
    QString before = block.text().left(link.selectionStart() - block.position());
    bool setApart = false;
    while (!before.isEmpty() && (before.back().isSpace() || before.back().isPunct())) {
        setApart |= QStringView(u"([\u2014\u2013-").contains(before.back());
        before.chop(1);
    }
    const qsizetype words = before.simplified().count(QLatin1Char(' ')) + 1;
    if (before.isEmpty() || !setApart || words > 3)
        return link.selectedText();
    return before.simplified() + QStringLiteral(" — ") + link.selectedText();
}

} // namespace help

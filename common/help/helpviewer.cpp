#include "help/helpviewer.h"

#include "help/helpfile.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolTip>
#include <QVBoxLayout>

#include <optional>

namespace help {

namespace {

constexpr int PopupWidth = 400;
const QString TitlePrefix = QStringLiteral("Справка — ");

Reporter& customReporter()
{
    static Reporter reporter;
    return reporter;
}

// Reports through the reporter; the default one shows a warning box over owner.
// Whatever the reporter does, nothing leaves this function.
void report(QWidget* owner, const QString& message)
{
    try {
        if (const Reporter& r = customReporter()) {
            r(message);
            return;
        }
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Справка"), message, QMessageBox::Ok,
                        owner ? owner->window() : nullptr);
        box.setTextFormat(Qt::PlainText);   // the message quotes the file; never render it
        box.exec();
    } catch (...) {
    }
}

// Runs one engine call: anything thrown inside becomes a report, outside the handler.
template <typename Call>
void guardedCall(QWidget* owner, Call&& call)
{
    bool failed = false;
    try {
        call();
    } catch (...) {
        failed = true;
    }
    if (failed)
        report(owner, QStringLiteral("Справку не удалось показать из-за внутренней ошибки."));
}

// The file read now, with the topic checked; on failure the error is reported and
// an empty result returned.
std::optional<HelpDocument> loadWithTopic(QWidget* owner, const QString& fileName, int context)
{
    ParseResult r = loadHelpFile(fileName);
    if (!r.ok()) {
        report(owner, r.error);
        return std::nullopt;
    }
    if (!r.document.topic(context)) {
        report(owner, QStringLiteral("В файле справки «%1» нет темы номер %2.")
                          .arg(r.document.fileName).arg(context));
        return std::nullopt;
    }
    return std::move(r.document);
}

// ---------------------------------------------------------------------------
// The help window: contents on the left, the topic on the right, "Назад" above.

class HelpWindow : public QWidget {
public:
    HelpWindow()
    {
        setObjectName(QStringLiteral("helpWindow"));
        setAccessibleName(QStringLiteral("Справка"));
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
        m_contents = new QListWidget(this);
        m_contents->setObjectName(QStringLiteral("helpContents"));
        m_contents->setAccessibleName(QStringLiteral("Содержание справки"));
        m_contents->setWordWrap(true);
        contentsLabel->setBuddy(m_contents);

        m_text = new QTextBrowser(this);
        m_text->setObjectName(QStringLiteral("helpTopic"));
        m_text->setAccessibleName(QStringLiteral("Текст темы"));
        m_text->setOpenLinks(false);
        m_text->setOpenExternalLinks(false);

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

        connect(m_back, &QPushButton::clicked, this, [this] { guardedCall(this, [this] { goBack(); }); });
        auto* backKey = new QShortcut(QKeySequence::Back, this);
        connect(backKey, &QShortcut::activated, this, [this] { guardedCall(this, [this] { goBack(); }); });
        auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(closeKey, &QShortcut::activated, this, &QWidget::close);

        connect(m_contents, &QListWidget::currentRowChanged, this, [this](int row) {
            guardedCall(this, [this, row] {
                if (row >= 0 && row < m_doc.topics.size())
                    navigate(m_doc.topics[row].context);
            });
        });
        connect(m_text, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            guardedCall(this, [this, url] {
                const int target = linkTarget(url.toString());
                if (m_doc.topic(target))
                    navigate(target);
            });
        });
    }

    // Shows context of a freshly read document. History survives only while the
    // window stays open on the same file.
    void open(HelpDocument doc, int context, QWidget* owner)
    {
        const bool sameFile = isVisible() && !m_doc.fileName.isEmpty()
            && m_doc.fileName.compare(doc.fileName, Qt::CaseInsensitive) == 0;
        if (!sameFile) {
            m_history.clear();
            m_current = 0;
        } else if (m_current != 0 && m_current != context) {
            m_history.append(m_current);
        }
        m_doc = std::move(doc);
        // A teacher may have removed topics since: forget them.
        m_history.removeIf([this](int c) { return !m_doc.topic(c); });

        {
            const QSignalBlocker quiet(m_contents);
            m_contents->clear();
            for (const Topic& t : m_doc.topics) {
                auto* item = new QListWidgetItem(t.title, m_contents);
                item->setData(Qt::UserRole, t.context);
            }
        }
        display(context);

        if (!m_placed) {
            placeNear(owner);
            m_placed = true;
        }
        if (isMinimized())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    }

private:
    void display(int context)
    {
        const Topic* t = m_doc.topic(context);
        if (!t)
            return;
        m_current = context;
        setWindowTitle(TitlePrefix + t->title);
        m_text->setHtml(topicHtml(*t));
        {
            const QSignalBlocker quiet(m_contents);
            for (int row = 0; row < m_contents->count(); ++row)
                if (m_contents->item(row)->data(Qt::UserRole).toInt() == context)
                    m_contents->setCurrentRow(row);
        }
        m_back->setEnabled(!m_history.isEmpty());
    }

    void navigate(int context)
    {
        if (context == m_current || !m_doc.topic(context))
            return;
        if (m_current != 0)
            m_history.append(m_current);
        display(context);
    }

    void goBack()
    {
        if (m_history.isEmpty())
            return;
        display(m_history.takeLast());
    }

    void placeNear(QWidget* owner)
    {
        QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(owner ? owner->window()->frameGeometry().center()
                               : screen->availableGeometry().center());
        const QRect avail = screen->availableGeometry();
        frame.moveLeft(qBound(avail.left(), frame.left(), qMax(avail.left(), avail.right() + 1 - frame.width())));
        frame.moveTop(qBound(avail.top(), frame.top(), qMax(avail.top(), avail.bottom() + 1 - frame.height())));
        move(frame.topLeft());
    }

    QPushButton* m_back = nullptr;
    QListWidget* m_contents = nullptr;
    QTextBrowser* m_text = nullptr;
    HelpDocument m_doc;
    int m_current = 0;
    QList<int> m_history;
    bool m_placed = false;
};

QPointer<HelpWindow>& theWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

HelpWindow* ensureWindow()
{
    QPointer<HelpWindow>& w = theWindow();
    if (!w) {
        w = new HelpWindow;
        // One per application; it goes with the application.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, w, [] { delete theWindow().data(); });
    }
    return w;
}

// ---------------------------------------------------------------------------
// The pop-up: a topic in tooltip colours; any click or Esc closes it.

class Popup : public QFrame {
public:
    Popup(QWidget* owner, const QString& fileName, const Topic& topic)
        : QFrame(owner ? owner->window() : nullptr, Qt::Popup | Qt::FramelessWindowHint)
        , m_owner(owner)
        , m_fileName(fileName)
    {
        setObjectName(QStringLiteral("helpPopup"));
        setAccessibleName(QStringLiteral("Справка: ") + topic.title);
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        // Its own font and colours: nothing is inherited from the owner window.
        setFont(QToolTip::font());
        QPalette pal = QToolTip::palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
        setPalette(pal);
        setAutoFillBackground(true);

        m_label = new QLabel;
        m_label->setObjectName(QStringLiteral("helpPopupText"));
        m_label->setTextFormat(Qt::RichText);
        m_label->setWordWrap(true);
        m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        m_label->setOpenExternalLinks(false);
        m_label->setText(topicHtml(topic));
        m_label->setAccessibleName(topicPlainText(topic));

        // A long topic scrolls instead of running off the screen.
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("helpPopupScroll"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setWidgetResizable(true);
        m_scroll->setWidget(m_label);
        m_scroll->setAutoFillBackground(false);
        m_scroll->viewport()->setAutoFillBackground(false);   // the tooltip colour shows through

        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(8, 6, 8, 8);
        m_layout->addWidget(m_scroll);
        setFixedWidth(PopupWidth);

        connect(m_label, &QLabel::linkActivated, this, [this](const QString& href) {
            const int target = linkTarget(href);
            const QPointer<QWidget> linkOwner = m_owner;
            const QString linkFile = m_fileName;
            close();
            if (target > 0)
                showContext(linkOwner, linkFile, target);
        });
    }

    // Top-left at pos, shifted only as far as needed to stay on its screen.
    void showAt(const QPoint& pos)
    {
        QScreen* screen = QGuiApplication::screenAt(pos);
        if (!screen && m_owner)
            screen = m_owner->screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect avail = screen ? screen->availableGeometry() : QRect(pos, QSize(PopupWidth, 600));

        // The height the wrapped text needs, at most the screen's.
        const QMargins m = m_layout->contentsMargins();
        const int chrome = 2 * frameWidth();
        const int textWidth = PopupWidth - m.left() - m.right() - chrome;
        const int needed = m_label->heightForWidth(textWidth) + m.top() + m.bottom() + chrome;
        setFixedHeight(qMin(needed, avail.height()));

        QPoint at = pos;
        at.setX(qMax(avail.left(), qMin(at.x(), avail.right() + 1 - width())));
        at.setY(qMax(avail.top(), qMin(at.y(), avail.bottom() + 1 - height())));
        move(at);
        show();
    }

protected:
    void mousePressEvent(QMouseEvent*) override { close(); }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape) {
            e->accept();
            close();
            return;
        }
        QFrame::keyPressEvent(e);
    }

private:
    QPointer<QWidget> m_owner;
    QString m_fileName;
    QLabel* m_label = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_layout = nullptr;
};

QPointer<Popup>& thePopup()
{
    static QPointer<Popup> popup;
    return popup;
}

} // namespace

void showContext(QWidget* owner, const QString& fileName, int context)
{
    guardedCall(owner, [&] {
        std::optional<HelpDocument> doc = loadWithTopic(owner, fileName, context);
        if (!doc)
            return;
        ensureWindow()->open(std::move(*doc), context, owner);
    });
}

void showPopup(QWidget* owner, const QString& fileName, int context, const QPoint& globalPos)
{
    guardedCall(owner, [&] {
        if (Popup* old = thePopup())
            old->close();
        std::optional<HelpDocument> doc = loadWithTopic(owner, fileName, context);
        if (!doc)
            return;
        auto* popup = new Popup(owner, fileName, *doc->topic(context));
        thePopup() = popup;
        popup->showAt(globalPos);
    });
}

void bindF1(QWidget* window, const QString& fileName, int context)
{
    if (!window)
        return;
    guardedCall(window, [&] {
        const QString name = QStringLiteral("helpF1Shortcut");
        for (QShortcut* old : window->findChildren<QShortcut*>(name, Qt::FindDirectChildrenOnly))
            delete old;
        auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
        key->setObjectName(name);
        key->setContext(Qt::WindowShortcut);
        const QPointer<QWidget> target = window;
        QObject::connect(key, &QShortcut::activated, window, [target, fileName, context] {
            if (target)
                showPopup(target, fileName, context, target->mapToGlobal(QPoint(0, 0)));
        });
    });
}

Reporter setReporter(Reporter reporter)
{
    Reporter old = std::move(customReporter());
    customReporter() = std::move(reporter);
    return old;
}

QWidget* helpWindow()
{
    return theWindow().data();
}

QWidget* currentPopup()
{
    // A closed pop-up lingers until its deferred deletion; it no longer counts.
    Popup* p = thePopup().data();
    return p && p->isVisible() ? p : nullptr;
}

} // namespace help

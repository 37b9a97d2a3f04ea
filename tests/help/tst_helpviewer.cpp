// SPDX-License-Identifier: GPL-3.0-or-later
// The help window, the pop-up, F1 and the error reports, on the offscreen screen.
#include <QTest>

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <QTimer>

#include <memory>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "core/errorchannel.h"
#include "help/helpviewer.h"
#include "widgets/errorbox.h"
#include "hangbound.h"
#include "help/helpfile.h"
#include "hostile/hostileinputs.h"
#include "windowtesting.h"

namespace {

// The topics stand in the file in the order 1, 5, 2, so contents rows 0, 1 and 2 hold topics 1, 5
// and 2. The links form a chain, 1 to 5 and 5 to 2, and topic 2 has none. Tests count on these
// rows, titles and links, and some edit a copy by replacing exact bytes, so a change of wording
// here has to be carried into them.
const QByteArray Fixture =
    "# справка для проверки\n"
    "[topic 1] Коротко\n"
    "Первая тема: знаки в БСП.\n"
    "Подробнее — в [[5|справочнике]].\n"
    "[topic 5] Справочник\n"
    "Главная тема.\n"
    "О запятой — [[2|отдельная тема]].\n"
    "[topic 2] Запятая\n"
    "Тема о запятой.\n";


// Finds the browser by type and not by object name, so one helper serves both the pop-up and the
// help window. A null window gives null, which the caller has to check before using the result.
QTextBrowser* topicText(QWidget* window)
{
    return window ? window->findChild<QTextBrowser*>() : nullptr;
}

// The middle of the first link to topic `target` in the browser, in viewport coordinates.
QPoint linkPoint(QTextBrowser* text, int target)
{
    // A fragment is a run of characters with one format, so a link shows up as a fragment whose
    // anchor is "topic:" and the topic's number. The caret is put halfway along it: for a link of
    // 11 characters that is 5 characters in, well inside the word. The caret's rectangle is
    // already in viewport coordinates, so mouse events must go to the viewport and not to the
    // browser itself.
    for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().anchorHref() == QStringLiteral("topic:%1").arg(target)) {
                QTextCursor c(text->document());
                c.setPosition(f.position() + f.length() / 2);
                return text->cursorRect(c).center();
            }
        }
    }
    // No such link: the point lies outside any viewport rectangle, so a check with
    // rect().contains() turns it down.
    return QPoint(-1, -1);
}

// Looks only among the direct children of the application's accessible object, because that is
// where top-level windows belong. A window that exists but is not listed there gives null, and the
// test that asks for it fails.
QAccessibleInterface* accessibleWindowOf(QWidget* w)
{
    QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
    // The null check sits in the loop condition, so without an accessible application object the
    // loop does not run and the result is null.
    for (int i = 0; app && i < app->childCount(); ++i)
        if (QAccessibleInterface* child = app->child(i); child && child->object() == w)
            return child;
    return nullptr;
}

} // namespace

// Tests of the help functions through what a user would see: windows, captions, focus and reports.
// Qt Test calls initTestCase and cleanupTestCase once, and init and cleanup around each test and
// each data row, wherever they are declared. So each row starts with a fresh owner window, the
// fixture file, an empty report list and no help window. Error messages land in m_reports through
// the reporter set in initTestCase, and most tests end by checking that list.
class TestHelpViewer : public QObject {
    Q_OBJECT

private slots:
    void linkNames_data();
    void linkNames();
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void contextShowsTopicWithContentsLinksAndBack();
    void contextReusesWindowAndRereadsFile();
    void captionShowsTitleExactly_data();
    void captionShowsTitleExactly();
    void popupAtPointClosesOnEscOrClick_data();
    void popupAtPointClosesOnEscOrClick();
    void popupStaysOnScreen();
    void popupLinkOpensTopicInHelpWindow_data();
    void popupLinkOpensTopicInHelpWindow();
    void f1ShowsPopupAtClientTopLeft();
    void windowsAreInTheAccessibilityTree();
    void errorsGoToReporterAndOpenNothing_data();
    void errorsGoToReporterAndOpenNothing();
    void hostileFilesNeitherHangNorStopTheEngine_data();
    void hostileFilesNeitherHangNorStopTheEngine();
    void errorsShowInTheProgramsErrorBox();

private:
    void writeHelp(const QByteArray& bytes, const QString& name = QStringLiteral("QORT.hlp"));
    void removeHelp();
    QString windowTitle() const { return windowtests::helpWindow()->windowTitle(); }

    // Holds the help file and is the current folder during the run. It has to outlive
    // cleanupTestCase, which leaves the folder before the destructor removes it.
    QTemporaryDir m_dir;
    QString m_oldCurrent;
    // Filled by the reporter lambda and emptied in init, so a count here covers one test row only,
    // unless the test clears the list itself.
    QStringList m_reports;
    // The reporter in force before the tests. It has to be put back, since the one that replaces
    // it captures this object.
    core::ErrorReporter m_oldReporter;
    std::unique_ptr<QWidget> m_owner;
    // Owned by m_owner as its child widget. It dangles from cleanup until the next init makes a
    // new one.
    QLineEdit* m_edit = nullptr;
};

void TestHelpViewer::writeHelp(const QByteArray& bytes, const QString& name)
{
    // Overwrites an existing file completely. The file is flushed and closed when f goes out of
    // scope, so a help call made after this reads all the bytes. A failed QVERIFY marks the test
    // as failed but returns from this helper only, not from the test that called it.
    QFile f(m_dir.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Whatever stands as QORT.hlp goes: a file, a folder, a pipe or a link.
void TestHelpViewer::removeHelp()
{
    const QString path = m_dir.filePath(QStringLiteral("QORT.hlp"));
    const QFileInfo info(path);
    // isDir() and exists() both follow links, which is why isSymLink() is asked as well. Without
    // it a link to a folder would have its target emptied, and a link that leads to itself would
    // count as not existing and stay behind. QFile::remove takes away the link, not what it points
    // to.
    if (info.isDir() && !info.isSymLink())
        QVERIFY(QDir(path).removeRecursively());
    else if (info.exists() || info.isSymLink())
        QVERIFY(QFile::remove(path));
}

void TestHelpViewer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    // From here on reports are collected and not shown, so a failing help call cannot hold up the
    // run with a dialog, and the tests can read the exact message.
    m_oldReporter = core::setErrorReporter([this](const QString& message) { m_reports.append(message); });
}

void TestHelpViewer::init()
{
    m_reports.clear();
    // Must come before writeHelp. A row that failed halfway may have left a pipe, a folder or a
    // link under this name, and opening it for writing could block, fail or write through to the
    // link's target.
    removeHelp();
    writeHelp(Fixture);

    // The calling window: a small window with one edit box that holds the focus.
    m_owner = std::make_unique<QWidget>();
    m_owner->setWindowTitle(QStringLiteral("Окно программы"));
    // The window's content covers screen x from 300 to 539 and y from 300 to 459. The tests use
    // this place to find points inside the owner but outside a pop-up shown near the screen's
    // corner.
    m_owner->setGeometry(300, 300, 240, 160);
    m_edit = new QLineEdit(m_owner.get());
    m_edit->setGeometry(10, 10, 100, 24);
    m_owner->show();
    m_owner->activateWindow();
    // QApplication::focusWidget() speaks only for the active window, so activation has to be
    // complete before the edit box can be seen to hold the focus.
    QVERIFY(QTest::qWaitForWindowActive(m_owner.get()));
    m_edit->setFocus();
    WAIT_UNTIL_EQUAL(QApplication::focusWidget(), m_edit);
}

void TestHelpViewer::cleanup()
{
    // The pop-up is a child of the owner, so it is closed while its owner still exists.
    if (QWidget* p = windowtests::currentPopup())
        p->close();
    // Deleting null does nothing, so this also serves tests that opened no help window. Deleting
    // the window and not just closing it keeps its history and contents out of the next test; the
    // last check here confirms that helpWindow() no longer returns it.
    delete windowtests::helpWindow();
    m_owner.reset();
    QVERIFY(!windowtests::helpWindow());
}

void TestHelpViewer::cleanupTestCase()
{
    // The reporter goes back first, because the current one writes into this object. The current
    // folder is left last, before m_dir is destroyed, as some systems refuse to remove a folder
    // that is in use as the current one.
    core::setErrorReporter(m_oldReporter);
    removeHelp();
    QDir::setCurrent(m_oldCurrent);
}

// Walks one history by every way of moving about. Forward it goes from topic 5 by a link to 2, by
// the contents to 1 and by a link to 5; back it passes 1 and 2 and ends at 5, where the button
// goes off. After the moves the caption is compared, and mostly the selected row too, since text,
// caption and contents must change together.
void TestHelpViewer::contextShowsTopicWithContentsLinksAndBack()
{
    help::showContext(m_owner.get(), QStringLiteral("qort.hlp"), 5);   // the file is QORT.hlp

    QWidget* w = windowtests::helpWindow();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* contents = w->findChild<QListWidget*>(QStringLiteral("helpContents"));
    auto* text = w->findChild<QTextBrowser*>(QStringLiteral("helpTopic"));
    auto* back = w->findChild<QPushButton*>(QStringLiteral("helpBack"));
    // These object names are a contract with the help window: renaming a child there makes this
    // check fail.
    QVERIFY(contents && text && back);
    QVERIFY(!contents->accessibleName().isEmpty() && !text->accessibleName().isEmpty());

    QCOMPARE(windowTitle(), QStringLiteral("Справка — Справочник"));
    QStringList titles;
    for (int i = 0; i < contents->count(); ++i)
        titles.append(contents->item(i)->text());
    QCOMPARE(titles, (QStringList{"Коротко", "Справочник", "Запятая"}));
    // Row 1 is topic 5, because the list follows the order of the file and not the topic numbers.
    QCOMPARE(contents->currentRow(), 1);
    QVERIFY(text->toPlainText().contains(QStringLiteral("Главная тема.")));
    QVERIFY(!back->isEnabled());

    // A link, followed from the keyboard as a pupil would.
    text->setFocus();
    // Tab in a text browser moves to the next link and Return follows it. Topic 5 has a single
    // link, so one Tab is enough to reach topic 2.
    QTest::keyClick(text, Qt::Key_Tab);
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Запятая"));
    QVERIFY(text->toPlainText().contains(QStringLiteral("Тема о запятой.")));
    QCOMPARE(contents->currentRow(), 2);
    QVERIFY(back->isEnabled());

    // A topic chosen in the contents, one by the mouse on a link.
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                      contents->visualItemRect(contents->item(0)).center());
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Коротко"));
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, linkPoint(text, 5));
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Справочник"));
    QCOMPARE(contents->currentRow(), 1);

    // "Назад" and Alt+Left retrace the way, one step each, and then have nowhere to go.
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Коротко"));
    QCOMPARE(contents->currentRow(), 0);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Запятая"));
    QVERIFY(text->toPlainText().contains(QStringLiteral("Тема о запятой.")));
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Справочник"));
    // Three moves forward were undone by three steps back, so the history must now be empty. A
    // step back that was itself recorded as a move would leave the button on.
    QVERIFY(!back->isEnabled());

    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
    QVERIFY(m_owner->isVisible());
}

// Follows one window through repeated calls while the file changes beneath it. The file must be
// read anew at each call, and the history must grow only when a different topic is really shown.
void TestHelpViewer::contextReusesWindowAndRereadsFile()
{
    help::showContext(m_owner.get(), QStringLiteral("QORT.hlp"), 5);
    QWidget* w = windowtests::helpWindow();
    QVERIFY(w);
    auto* text = w->findChild<QTextBrowser*>(QStringLiteral("helpTopic"));
    auto* back = w->findChild<QPushButton*>(QStringLiteral("helpBack"));
    auto* contents = w->findChild<QListWidget*>(QStringLiteral("helpContents"));

    // The teacher edits the file while the program runs.
    QByteArray edited = Fixture;
    // The edits build on one another: each later replace looks for the text this one put in. A
    // replace that finds nothing changes nothing and gives no error, so the search strings have to
    // match the fixture to the byte.
    edited.replace("[topic 2] Запятая\nТема о запятой.", "[topic 2] Запятая в БСП\nНовый текст.");
    writeHelp(edited);

    // A second owner, the same window.
    QWidget other;
    help::showContext(&other, QStringLiteral("QORT.hlp"), 2);
    // The same object is used again, which is also why the child pointers fetched above stay valid
    // for the rest of the test.
    QCOMPARE(windowtests::helpWindow(), w);
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Запятая в БСП"));
    QVERIFY(text->toPlainText().contains(QStringLiteral("Новый текст.")));
    QCOMPARE(contents->item(2)->text(), QStringLiteral("Запятая в БСП"));
    QVERIFY(back->isEnabled());

    // The topic shown, asked for again after an edit, shows the edit.
    edited.replace("Новый текст.", "Ещё новее.");
    writeHelp(edited);
    help::showContext(&other, QStringLiteral("QORT.hlp"), 2);
    QVERIFY(text->toPlainText().contains(QStringLiteral("Ещё новее.")));
    QVERIFY(back->isEnabled());

    // A failing call leaves the window as it was.
    help::showContext(m_owner.get(), QStringLiteral("QORT.hlp"), 99);
    // This one report comes from topic 99. The count is compared with 1 again at the end, which
    // shows that no later call reported anything.
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Запятая в БСП"));

    // A single step leads from topic 2 to topic 5. So neither asking for topic 2 a second time nor
    // the failed call for topic 99 added a step to the history.
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Справочник"));

    // Closed and opened again, it starts without history.
    help::showContext(m_owner.get(), QStringLiteral("QORT.hlp"), 1);
    QVERIFY(back->isEnabled());
    w->close();
    help::showContext(m_owner.get(), QStringLiteral("QORT.hlp"), 2);
    QVERIFY(w->isVisible());
    // Before closing there was a way back from topic 1 to topic 5. Had it survived, the button
    // would be on here.
    QVERIFY(!back->isEnabled());

    // A topic on the way back that the teacher removed ends the way back.
    help::showContext(m_owner.get(), QStringLiteral("QORT.hlp"), 1);
    QVERIFY(back->isEnabled());
    edited.replace("[topic 2] Запятая в БСП\nЕщё новее.\n", "");
    // The link to topic 2 goes together with the topic, so the edited file has no link that leads
    // nowhere.
    edited.replace("О запятой — [[2|отдельная тема]].", "Без ссылок.");
    writeHelp(edited);
    help::showContext(m_owner.get(), QStringLiteral("QORT.hlp"), 5);
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Справочник"));
    // Topics 2 and 1 had been shown before this call. Topic 1 is still in the file, yet the button
    // is off: one removed topic ends the whole way back, not just its own step.
    QVERIFY(!back->isEnabled());
    QCOMPARE(m_reports.size(), 1);
}

void TestHelpViewer::captionShowsTitleExactly_data()
{
    // Qt reads "[*]" in a window title as the place for its modified mark and takes it out of the
    // visible caption, and a doubled mark stands for a literal one. The rows put the mark in the
    // middle, doubled and at the end; the last row has characters that menus, HTML or Markdown
    // would treat as markup.
    QTest::addColumn<QString>("title");
    QTest::newRow("modified mark") << "Правило [*] и звёздочка";
    QTest::newRow("two marks") << "[*][*]";
    QTest::newRow("mark at the end") << "Знаки[*]";
    QTest::newRow("ampersand and markup") << "«Тире» & <b>x</b> *y*";
}

void TestHelpViewer::captionShowsTitleExactly()
{
    QFETCH(QString, title);
    writeHelp("[topic 5] " + title.toUtf8() + "\nТекст.\n");
    help::showContext(m_owner.get(), QStringLiteral("QORT.hlp"), 5);
    QWidget* w = windowtests::helpWindow();
    QVERIFY(w && w->windowHandle());
    // The modified state is the harder case: a mark that was not escaped would now turn into an
    // asterisk in the caption. Titles without the mark are left out because Qt warns when a window
    // with no placeholder is set as modified.
    if (title.contains(QLatin1String("[*]")))
        w->setWindowModified(true);   // the window never claims unsaved changes, but even so
    // The caption is read from the window handle, which holds the text given to the window system.
    // QWidget::windowTitle() would return the string as it was set, with the placeholders still in
    // it.
    QCOMPARE(w->windowHandle()->title(), QStringLiteral("Справка — ") + title);
    auto* contents = w->findChild<QListWidget*>(QStringLiteral("helpContents"));
    QCOMPARE(contents->item(0)->text(), title);
    QVERIFY(topicText(w)->toPlainText().startsWith(title));
}

// Each row names one way to close the pop-up; the test turns the word into the matching key or
// click.
void TestHelpViewer::popupAtPointClosesOnEscOrClick_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("Esc in the text") << "esc in text";
    QTest::newRow("click on its border") << "border";
    QTest::newRow("click on its text") << "text";
    QTest::newRow("click outside it") << "outside";
}

void TestHelpViewer::popupAtPointClosesOnEscOrClick()
{
    QFETCH(QString, how);
    // A screen position, not one relative to the owner: the pop-up must appear at exactly 20, 30
    // although its owner stands at 300, 300.
    const QPoint at(20, 30);
    help::showPopup(m_owner.get(), QStringLiteral("QORT.hlp"), 1, at);

    // A QPointer turns null when its widget is destroyed, so the end of the test can tell a
    // deleted pop-up from a hidden one.
    const QPointer<QWidget> popup = windowtests::currentPopup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->windowType(), Qt::Tool);
    QVERIFY(popup->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(popup->parentWidget(), m_owner.get());   // kept above its owner
    QCOMPARE(popup->geometry().topLeft(), at);
    QCOMPARE(popup->width(), 400);
    QCOMPARE(popup->palette().color(QPalette::Window), QToolTip::palette().color(QPalette::ToolTipBase));
    QTextBrowser* text = topicText(popup);
    QVERIFY(text);
    const QString shown = text->toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("Первая тема: знаки в БСП.")), qPrintable(shown));
    QVERIFY(!shown.contains(QStringLiteral("Главная")));
    QVERIFY(!windowtests::helpWindow());

    // Key and mouse events sent to a widget reach that widget directly, so each branch picks who
    // must handle the event. The outside click goes to the owner's native window at 200, 120,
    // which is 500, 420 on the screen. The pop-up is 400 wide from x 20 and ends at 419, so the
    // click misses it, and it misses the edit box too.
    if (how == QLatin1String("esc"))
        QTest::keyClick(popup, Qt::Key_Escape);
    else if (how == QLatin1String("esc in text"))
        QTest::keyClick(text, Qt::Key_Escape);
    else if (how == QLatin1String("border"))
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(2, 2));
    else if (how == QLatin1String("text"))   // beside the short heading: no link there
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(text->viewport()->width() - 10, 8));
    else   // through the window system, as a real click on another window arrives
        QTest::mouseClick(m_owner->windowHandle(), Qt::LeftButton, {}, QPoint(200, 120));

    // The pop-up must stop being the current one at once, while its deletion may wait for the
    // event loop. That is why the next check waits and this one does not.
    QVERIFY(!windowtests::currentPopup());
    WAIT_UNTIL(!popup);   // deleted, not only hidden
    QVERIFY(!windowtests::helpWindow());
    QVERIFY(m_reports.isEmpty());
}

void TestHelpViewer::popupStaysOnScreen()
{
    const QRect avail = m_owner->screen()->availableGeometry();
    // Only about 10 pixels are left to the right and below, while the pop-up is 400 wide, so it
    // has to be moved to fit.
    help::showPopup(m_owner.get(), QStringLiteral("QORT.hlp"), 1, avail.bottomRight() - QPoint(10, 10));
    QWidget* popup = windowtests::currentPopup();
    QVERIFY(popup);
    // Moved just enough: it touches the right and bottom edges.
    QVERIFY(avail.contains(popup->geometry()));
    // QRect's right() and bottom() give the last pixel inside the rectangle, on both sides of the
    // comparison, so equal values mean that the edges touch with no gap.
    QCOMPARE(popup->geometry().right(), avail.right());
    QCOMPARE(popup->geometry().bottom(), avail.bottom());
    // A short topic needs no scrolling, and no more room than its text.
    QTextBrowser* text = topicText(popup);
    QCOMPARE(text->verticalScrollBar()->maximum(), 0);
    // The document's height is a real number and the viewport's is whole pixels, so a difference
    // of up to 2 is allowed for rounding and margins.
    QVERIFY2(qAbs(text->viewport()->height() - text->document()->size().height()) <= 2,
             qPrintable(QStringLiteral("%1 for %2").arg(text->viewport()->height()).arg(text->document()->size().height())));

    // A new pop-up replaces the old one.
    help::showPopup(m_owner.get(), QStringLiteral("QORT.hlp"), 2, QPoint(5, 5));
    // The old pop-up is only closed at this point and is deleted later by the event loop. No
    // events are processed in between, so it can still be asked whether it is visible.
    QVERIFY(windowtests::currentPopup() && windowtests::currentPopup() != popup);
    QVERIFY(!popup->isVisible());

    // A topic taller than the screen fits it and scrolls.
    QByteArray tall = Fixture + "[topic 3] Длинная\n";
    for (int i = 0; i < 200; ++i)
        tall += "Строка длинной темы.\n";
    writeHelp(tall);
    help::showPopup(m_owner.get(), QStringLiteral("QORT.hlp"), 3, QPoint(5, 5));
    popup = windowtests::currentPopup();
    QVERIFY(popup);
    // The requested top was 5, but a pop-up as tall as the available area fits only from its very
    // top.
    QCOMPARE(popup->geometry().top(), avail.top());
    QCOMPARE(popup->height(), avail.height());
    WAIT_UNTIL(topicText(popup)->verticalScrollBar()->maximum() > 0);
}

void TestHelpViewer::popupLinkOpensTopicInHelpWindow_data()
{
    // The title is the caption expected on the help window. The fixture's topic 1 links to topic
    // 5, so the rows that follow the link expect topic 5, and the row that does not stays with
    // topic 1.
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<bool>("onLink");
    QTest::addColumn<QString>("title");
    QTest::newRow("Tab and Enter") << true << true << "Справка — Справочник";
    QTest::newRow("mouse click") << false << true << "Справка — Справочник";
    // Enter away from a link opens the whole reference at the pop-up's topic.
    QTest::newRow("Enter away from a link") << true << false << "Справка — Коротко";
}

void TestHelpViewer::popupLinkOpensTopicInHelpWindow()
{
    QFETCH(bool, byKeyboard);
    QFETCH(bool, onLink);
    QFETCH(QString, title);
    help::showPopup(m_owner.get(), QStringLiteral("QORT.hlp"), 1, QPoint(20, 30));
    const QPointer<QWidget> popup = windowtests::currentPopup();
    QVERIFY(popup);
    QTextBrowser* text = topicText(popup);

    if (byKeyboard) {
        // The pupil reaches the link with Tab and opens it with Enter.
        WAIT_UNTIL_EQUAL(QApplication::focusWidget(), text);
        // Without the Tab no link is selected, so the Return below acts on the pop-up as a whole.
        if (onLink)
            QTest::keyClick(text, Qt::Key_Tab);
        QTest::keyClick(text, Qt::Key_Return);
    } else {
        // Pressing the link leaves the pop-up open; the link opens on release.
        const QPoint at = linkPoint(text, 5);
        // Also catches linkPoint's answer for a link it did not find, which would otherwise send
        // the mouse events outside the text.
        QVERIFY(text->viewport()->rect().contains(at));
        QTest::mousePress(text->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(windowtests::currentPopup(), popup.data());
        QVERIFY(!windowtests::helpWindow());
        QTest::mouseRelease(text->viewport(), Qt::LeftButton, {}, at);
    }

    // The pop-up has to be gone once the help window opens, so that the two are not on the screen
    // together.
    QVERIFY(!windowtests::currentPopup());
    QVERIFY(windowtests::helpWindow());
    QVERIFY(windowtests::helpWindow()->isVisible());
    QCOMPARE(windowTitle(), title);
    // Come from the pop-up's text, the pupil reads on in the topic with the arrows.
    QCOMPARE(windowtests::helpWindow()->focusWidget(),
             windowtests::helpWindow()->findChild<QTextBrowser*>(QStringLiteral("helpTopic")));
    QVERIFY(m_reports.isEmpty());
}

void TestHelpViewer::f1ShowsPopupAtClientTopLeft()
{
    // Binding again replaces the first binding (two F1 shortcuts would block each other).
    help::bindF1(m_owner.get(), QStringLiteral("qort.hlp"), 2);
    help::bindF1(m_owner.get(), QStringLiteral("qort.hlp"), 1);
    // The move comes after the binding, so a position worked out when F1 was bound would now be
    // wrong. It has to be worked out when the key is pressed.
    m_owner->move(350, 320);   // the pop-up follows the window where it is now
    WAIT_UNTIL_EQUAL(m_owner->pos(), QPoint(350, 320));

    // The key goes to the edit box although F1 is bound to the window around it: the binding must
    // work while a child has the focus.
    QTest::keyClick(m_edit, Qt::Key_F1);
    QWidget* popup = windowtests::currentPopup();
    QVERIFY(popup);
    // mapToGlobal gives the corner of the window's content, below any title bar, whereas pos()
    // counts the frame in.
    QCOMPARE(popup->geometry().topLeft(), m_owner->mapToGlobal(QPoint(0, 0)));
    QVERIFY(topicText(popup)->toPlainText().contains(QStringLiteral("Первая тема")));
    // It has the keyboard: a letter typed now goes nowhere near the edit box.
    WAIT_UNTIL_EQUAL(QApplication::focusWidget(), topicText(popup));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QVERIFY(m_edit->text().isEmpty());

    // After Esc the window goes on where it was.
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!windowtests::currentPopup());
    // Focus comes back only when the owner is active again, which may take a few events, so this
    // waits.
    WAIT_UNTIL_EQUAL(QApplication::focusWidget(), m_edit);
    QVERIFY(m_reports.isEmpty());
}

void TestHelpViewer::windowsAreInTheAccessibilityTree()
{
    // The pop-up: a dialog named after its topic, among the program's windows,
    // with the focus on its text, which a screen reader then reads.
    help::showPopup(m_owner.get(), QStringLiteral("QORT.hlp"), 1, QPoint(20, 30));
    QWidget* popup = windowtests::currentPopup();
    QVERIFY(popup);
    QAccessibleInterface* popupIface = accessibleWindowOf(popup);
    QVERIFY(popupIface);
    QCOMPARE(popupIface->role(), QAccessible::Dialog);
    QVERIFY2(popupIface->text(QAccessible::Name).contains(QStringLiteral("Коротко")),
             qPrintable(popupIface->text(QAccessible::Name)));
    WAIT_UNTIL_EQUAL(QApplication::focusWidget(), topicText(popup));
    QAccessibleInterface* textIface = QAccessible::queryAccessibleInterface(topicText(popup));
    QVERIFY(textIface && textIface->state().focused);
    // The text must be a direct child of the pop-up in the accessibility tree.
    QCOMPARE(textIface->parent()->object(), popup);
    QVERIFY(textIface->textInterface());
    // Reads the whole text through the accessible text interface, the way a screen reader gets it,
    // and not from the widget.
    const QString read = textIface->textInterface()->text(0, textIface->textInterface()->characterCount());
    QVERIFY2(read.contains(QStringLiteral("Первая тема: знаки в БСП.")), qPrintable(read));
    QTest::keyClick(popup, Qt::Key_Escape);

    // The help window: a frame named by its caption, topic and all.
    writeHelp("[topic 5] Знаки [*]\nx\n");
    help::showContext(m_owner.get(), QStringLiteral("QORT.hlp"), 5);
    QAccessibleInterface* windowIface = accessibleWindowOf(windowtests::helpWindow());
    QVERIFY(windowIface);
    QCOMPARE(windowIface->role(), QAccessible::Window);
    QCOMPARE(windowIface->text(QAccessible::Name), QStringLiteral("Справка — Знаки [*]"));
}

void TestHelpViewer::errorsGoToReporterAndOpenNothing_data()
{
    // An empty array is the sign for removing the file, so a row cannot use it to mean a file of
    // zero length.
    QTest::addColumn<QByteArray>("bytes");     // empty: no help file at all
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("named");       // the file as the message names it
    QTest::addColumn<QString>("reason");

    // When the file is not found, the message quotes the bare name in full. In the rows where the
    // file is found, the expected part starts with a slash: the message gives a path, with the
    // name spelled as on the disk even when the call used lower case.
    QTest::newRow("missing file") << QByteArray() << "QORT.hlp" << 5 << "«QORT.hlp»" << "не найден";
    QTest::newRow("malformed file") << QByteArray("Текст до темы\n[topic 5] А\nx\n") << "qort.hlp" << 5
                                    << "/QORT.hlp»" << "строка 1";
    // The bytes break UTF-8 from the start: \xD1 opens a two-byte sequence, and \xEF cannot be its
    // second byte.
    QTest::newRow("not UTF-8") << QByteArray("[topic 5] \xD1\xEF\xF0\xE0\xE2\xEA\xE0\nx\n") << "QORT.hlp"
                               << 5 << "/QORT.hlp»" << "UTF-8";
    QTest::newRow("unknown context") << Fixture << "qort.hlp" << 7 << "/QORT.hlp»" << "нет темы номер 7";
    // The help file itself is in order here, so the refusal must come from the name alone, and the
    // message quotes that name as it was passed.
    QTest::newRow("path outside the folder") << Fixture << "../QORT.hlp" << 5 << "«../QORT.hlp»"
                                             << "недопустимо";
}

void TestHelpViewer::errorsGoToReporterAndOpenNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(int, context);
    QFETCH(QString, named);
    QFETCH(QString, reason);

    if (bytes.isEmpty())
        removeHelp();
    else
        writeHelp(bytes);

    help::showContext(m_owner.get(), name, context);
    help::showPopup(m_owner.get(), name, context, QPoint(20, 30));

    // One report from each of the two calls: neither keeps quiet and neither reports twice.
    QCOMPARE(m_reports.size(), 2);
    for (const QString& message : std::as_const(m_reports)) {
        QVERIFY2(message.contains(named), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
    }
    QVERIFY(!windowtests::helpWindow());
    QVERIFY(!windowtests::currentPopup());
    QVERIFY(m_owner->isVisible());
    // A failed call must not take the keyboard away from the edit box.
    QCOMPARE(QApplication::focusWidget(), m_edit);
}

void TestHelpViewer::hostileFilesNeitherHangNorStopTheEngine_data()
{
    // The kind tells the test which file to build; report is the text that has to appear in the
    // message. Several kinds differ only in whether they are opened by F1 or in the window, which
    // also decides whether topic 1 or topic 5 carries the difficult content.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("byF1");       // shown as the pop-up rather than in the window
    QTest::addColumn<QString>("report");  // a part of the expected report; empty: the topic shows

#ifndef Q_OS_WIN   // no named pipes or devices in a folder there
    QTest::newRow("named pipe") << "fifo" << false << "это не обычный файл";
    QTest::newRow("named pipe on F1") << "fifo" << true << "это не обычный файл";
#endif
    QTest::newRow("folder") << "folder" << false << "это папка";
#ifndef Q_OS_WIN
    QTest::newRow("link to /dev/zero") << "zero" << true << "это не обычный файл";
#endif
    QTest::newRow("over-size file") << "huge" << false << "слишком велик";
#ifndef Q_OS_WIN   // QFile::link makes a shortcut there, not a link
    QTest::newRow("symbolic link to itself") << "loop" << true << "замкнуты в круг";
#endif
    QTest::newRow("60,000 topics") << "topics" << false << "";
    QTest::newRow("2,000 lines on F1") << "lines" << true << "";
    QTest::newRow("long word on F1") << "word" << true << "";
    // Topics too large to show quickly are reported by number.
    QTest::newRow("500,000 characters on one line") << "line" << false << "тема номер 5 слишком велика";
    QTest::newRow("500,000 characters on one line, on F1") << "line" << true << "тема номер 1 слишком велика";
    QTest::newRow("100,000 signs and emphases on one line") << "pieces" << false << "тема номер 5 слишком велика";
    QTest::newRow("37,000 lines on F1") << "lines-many" << true << "тема номер 1 слишком велика";
    // The inputs that once froze the program: shown or reported, either way
    // without stopping the engine.
    for (const hostile::Input& input : hostile::helpInputs()) {
        // The part after the colon is the input's name, by which the test finds its bytes again.
        // The "*" is just a filler: for generated rows the test does not look at the report
        // column.
        QTest::newRow(qPrintable(input.name)) << "generated:" + input.name << false << "*";
        QTest::newRow(qPrintable(input.name + " on F1")) << "generated:" + input.name << true << "*";
    }
}

void TestHelpViewer::hostileFilesNeitherHangNorStopTheEngine()
{
    QFETCH(QString, kind);
    QFETCH(bool, byF1);
    QFETCH(QString, report);

    // The fixture written by init has to go first, since a pipe, a folder or a link cannot be made
    // under a name already taken.
    removeHelp();
    const QString path = m_dir.filePath(QStringLiteral("QORT.hlp"));
    const bool generated = kind.startsWith(QLatin1String("generated:"));
    // The generated inputs are opened at topic 1 both ways. The rest use topic 1 for F1 and topic
    // 5 for the window, and the small topic in the next line supplies the other number.
    const int context = byF1 || generated ? 1 : 5;
    QByteArray other = byF1 ? "\n[topic 5] Справочник\nx\n" : "[topic 1] Коротко\nx\n";
    if (kind == QLatin1String("fifo")) {
#ifndef Q_OS_WIN
        // Nothing ever writes to this pipe, so a plain open for reading would wait without end.
        // The help code has to see what kind of file it is before it reads.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("QORT.hlp")));
    } else if (kind == QLatin1String("zero")) {
        // Reading this device never comes to an end, so reading up to the end of the file would
        // not return.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("huge")) {
        writeHelp("[topic 5] А\n" + QByteArray(4 * 1024 * 1024, 'x'));
    } else if (kind == QLatin1String("topics")) {
        // Just under the size limit, as many topics as fit.
        QByteArray bytes;
        // Each topic takes 12 bytes plus the digits of its number. For 60,000 topics that is
        // 720,000 + 288,894 = 1,008,894 bytes, and the longer title of topic 5 adds 19, which
        // stays below 1,048,576. The bracket after the 5 keeps that replacement from touching
        // topics such as 50.
        for (int i = 1; i <= 60000; ++i)
            bytes += "[topic " + QByteArray::number(i) + "]a\nb\n";
        bytes.replace("[topic 5]a\n", "[topic 5]Справочник\n");
        QVERIFY(bytes.size() <= 1024 * 1024);
        writeHelp(bytes);
    } else if (kind == QLatin1String("line")) {
        const QByteArray title = byF1 ? "[topic 1] Коротко\n" : "[topic 5] Справочник\n";
        writeHelp(title + QByteArray(500000, 'x') + "\n" + other);
    } else if (kind == QLatin1String("pieces")) {
        writeHelp("[topic 5] Справочник\n" + QByteArray("*a*, ").repeated(100000) + "\n" + other);
    } else if (kind.startsWith(QLatin1String("lines"))) {
        QByteArray bytes = "[topic 1] Коротко\n";
        // Rows "lines" and "lines-many" share this branch through their common beginning. The
        // first has exactly the largest allowed number of lines and must be shown; the second goes
        // far beyond it and must be reported.
        const int count = kind == QLatin1String("lines") ? help::MaxTopicLines : 37000;
        for (int i = 0; i < count; ++i)
            bytes += "Строка " + QByteArray::number(i) + ".\n";
        writeHelp(bytes + other);
    } else if (kind == QLatin1String("loop")) {
        // The link's target is its own path, so following it never arrives at a file.
        QVERIFY(QFile::link(path, path));
    } else if (kind.startsWith(QLatin1String("generated:"))) {
        // The colon is part of the comparison, so an input whose name is merely the tail of
        // another input's name does not match.
        for (const hostile::Input& input : hostile::helpInputs())
            if (kind.endsWith(QLatin1Char(':') + input.name))
                writeHelp(input.bytes);
    } else if (kind == QLatin1String("word")) {
        writeHelp("[topic 1] Коротко\nСлово " + QByteArray(300, 'w') + " и дальше.\n" + other);
    }

    // Made after the file is built and kept until the function ends, so it spans the showing, the
    // checks and the sound file opened at the end, but not the preparation.
    const Watchdog watchdog(QByteArray("showing a hostile help file: ") + QTest::currentDataTag());
    if (byF1) {
        help::bindF1(m_owner.get(), QStringLiteral("QORT.hlp"), context);
        QTest::keyClick(m_edit, Qt::Key_F1);
    } else {
        help::showContext(m_owner.get(), QStringLiteral("QORT.hlp"), context);
    }
    QWidget* shown = byF1 ? windowtests::currentPopup() : windowtests::helpWindow();
    // Grabbing forces layout and painting to happen now, within the watchdog's span. Without it a
    // slow layout could be put off until after the checks, and the sizes compared below might not
    // be final.
    if (shown)
        shown->grab();   // laid out and painted, as the pupil would see it

    if (generated) {
        // Either outcome, but one of them, completely.
        QVERIFY2(m_reports.size() <= 1, qPrintable(m_reports.join('\n')));
        // No report means that the topic must be visible and fit its width; one report means that
        // it must name the file and leave no pop-up open. A mixture of the two fails.
        if (m_reports.isEmpty()) {
            QVERIFY(shown && shown->isVisible());
            QTextDocument* doc = topicText(shown)->document();
            QVERIFY(doc->size().width() <= topicText(shown)->viewport()->width() + 1);
        } else {
            QVERIFY2(m_reports[0].contains(QStringLiteral("QORT.hlp")), qPrintable(m_reports[0]));
            QVERIFY(!windowtests::currentPopup());
        }
    } else if (!report.isEmpty()) {
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(m_reports[0].contains(QStringLiteral("QORT.hlp")) && m_reports[0].contains(report),
                 qPrintable(m_reports[0]));
        QVERIFY(!windowtests::currentPopup());
        QVERIFY(!windowtests::helpWindow());
    } else {
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
        QVERIFY(shown && shown->isVisible());
        QTextBrowser* text = topicText(shown);
        const QString heading = byF1 ? QStringLiteral("Коротко") : QStringLiteral("Справочник");
        QVERIFY(text->toPlainText().startsWith(heading));
        // Nothing is cut off: every line fits the width of the text.
        QTextDocument* doc = text->document();
        QVERIFY2(doc->size().width() <= text->viewport()->width() + 1,
                 qPrintable(QStringLiteral("%1 > %2").arg(doc->size().width()).arg(text->viewport()->width())));
        if (kind == QLatin1String("topics")) {
            QCOMPARE(windowtests::helpWindow()->findChild<QListWidget*>()->count(), 60000);
            QCOMPARE(windowTitle(), QStringLiteral("Справка — Справочник"));
        } else if (kind == QLatin1String("lines")) {
            // One block for each line and one more for the heading with the topic's title.
            QCOMPARE(doc->blockCount(), help::MaxTopicLines + 1);
            QCOMPARE(shown->height(), m_owner->screen()->availableGeometry().height());
        } else if (kind == QLatin1String("word")) {
            // Asks for a short run of the letter and not for all 300, as this check is only about
            // the word being there; the width check above covers its wrapping.
            QVERIFY(text->toPlainText().contains(QLatin1String("wwwww")));
        }
    }

    // The engine goes on working with a sound file.
    removeHelp();
    writeHelp(Fixture);
    // Drops the report this row may have expected, so that the last check sees only what the sound
    // file causes.
    m_reports.clear();
    help::showContext(m_owner.get(), QStringLiteral("QORT.hlp"), 5);
    QVERIFY(windowtests::helpWindow() && windowtests::helpWindow()->isVisible());
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Справочник"));
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
}

void TestHelpViewer::errorsShowInTheProgramsErrorBox()
{
    widgets::installErrorBox(QStringLiteral("Справка"));   // the programs' own box from here on
    // With an empty reporter set, the message goes to the error box. The recording one is kept
    // aside so that it can be put back below.
    const core::ErrorReporter recorder = core::setErrorReporter({});

    bool seen = false;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QTimer poll;
    poll.setInterval(10);
    // The error box is modal and runs its own event loop inside showContext, so code after that
    // call cannot reach it. The timer fires within that loop, copies what the box shows and
    // accepts it, which lets showContext return. If no box comes up, the call simply returns and
    // seen stays false.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = true;
            text = box->text();
            format = box->textFormat();
            box->accept();
        }
    });
    poll.start();
    help::showContext(m_owner.get(), QStringLiteral("<b>нет</b>.hlp"), 5);
    poll.stop();
    // Put back before the checks, because a failing QVERIFY leaves the function at once and would
    // skip it.
    core::setErrorReporter(recorder);

    QVERIFY(seen);
    QCOMPARE(format, Qt::PlainText);   // the file name is shown as written
    QVERIFY2(text.contains(QStringLiteral("«<b>нет</b>.hlp»")), qPrintable(text));
    QVERIFY(!windowtests::helpWindow());
}

QTEST_MAIN(TestHelpViewer)
// A link sounds like every other one ("подробнее") unless it is named by the
// short name it stands beside, set apart by a bracket or a dash; a link within
// a sentence keeps its own words.
void TestHelpViewer::linkNames_data()
{
    // The columns are the whole line, the words within it that are the link, and the name expected
    // for that link. Bracketed and dashed forms give the same name, joined by a dash.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("name");
    QTest::newRow("after a dash") << "Запятая — подробнее" << "подробнее" << "Запятая — подробнее";
    QTest::newRow("in brackets") << "Запятая (подробнее)" << "подробнее" << "Запятая — подробнее";
    QTest::newRow("after a full stop") << "Он пришёл. Подробнее" << "Подробнее" << "Подробнее";
    QTest::newRow("within a sentence") << "Смотрите в справочнике" << "справочнике" << "справочнике";
    // The text before the dash has four words and is not a short name, so the link is left with
    // its own word.
    QTest::newRow("a long name before it") << "Запятая между частями БСП — подробнее" << "подробнее" << "подробнее";
    QTest::newRow("at the start") << "подробнее" << "подробнее" << "подробнее";
}

void TestHelpViewer::linkNames()
{
    QFETCH(QString, text);
    QFETCH(QString, link);
    QFETCH(QString, name);
    QTextDocument document(text);
    QTextCursor cursor(&document);
    // Selects the link with the anchor at its start and the position at its end. In "Запятая —
    // подробнее" the link starts at 10, after seven letters, a space, the dash and a space, and
    // ends at 19. indexOf takes the first match, so the link's words must not occur earlier in the
    // line.
    cursor.setPosition(int(text.indexOf(link)));
    cursor.setPosition(int(text.indexOf(link) + link.size()), QTextCursor::KeepAnchor);
    QCOMPARE(help::linkName(cursor), name);
}

#include "tst_helpviewer.moc"

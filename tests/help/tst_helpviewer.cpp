// The help window, the pop-up, F1 and the error reports, on the offscreen screen.
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolTip>

#include <memory>

#include "help/helpviewer.h"

namespace {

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

QString plain(const QString& html)
{
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

} // namespace

class TestHelpViewer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void contextShowsTopicWithContentsLinksAndBack();
    void contextReusesWindowAndRereadsFile();
    void popupAtPointClosesOnEscOrClick_data();
    void popupAtPointClosesOnEscOrClick();
    void popupStaysOnScreen();
    void popupLinkOpensTopicInHelpWindow();
    void f1ShowsPopupAtClientTopLeft();
    void errorsGoToReporterAndOpenNothing_data();
    void errorsGoToReporterAndOpenNothing();
    void defaultReporterShowsWarningBox();

private:
    void writeHelp(const QByteArray& bytes, const QString& name = QStringLiteral("QORT.hlp"));
    QString windowTitle() const { return help::helpWindow()->windowTitle(); }

    QTemporaryDir m_dir;
    QString m_oldCurrent;
    QStringList m_reports;
    help::Reporter m_oldReporter;
    std::unique_ptr<QWidget> m_owner;
    QLineEdit* m_edit = nullptr;
};

void TestHelpViewer::writeHelp(const QByteArray& bytes, const QString& name)
{
    QFile f(m_dir.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void TestHelpViewer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    m_oldReporter = help::setReporter([this](const QString& message) { m_reports.append(message); });
}

void TestHelpViewer::init()
{
    m_reports.clear();
    writeHelp(Fixture);

    // The calling window: a small window with one edit box that holds the focus.
    m_owner = std::make_unique<QWidget>();
    m_owner->setWindowTitle(QStringLiteral("Окно программы"));
    m_owner->setGeometry(300, 300, 240, 160);
    m_edit = new QLineEdit(m_owner.get());
    m_edit->setGeometry(10, 10, 100, 24);
    m_owner->show();
    m_owner->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_owner.get()));
    m_edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_edit);
}

void TestHelpViewer::cleanup()
{
    if (QWidget* p = help::currentPopup())
        p->close();
    delete help::helpWindow();
    m_owner.reset();
    QVERIFY(!help::helpWindow());
}

void TestHelpViewer::cleanupTestCase()
{
    help::setReporter(m_oldReporter);
    QDir::setCurrent(m_oldCurrent);
}

void TestHelpViewer::contextShowsTopicWithContentsLinksAndBack()
{
    help::showContext(m_owner.get(), QStringLiteral("qort.hlp"), 5);   // the file is QORT.hlp

    QWidget* w = help::helpWindow();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* contents = w->findChild<QListWidget*>(QStringLiteral("helpContents"));
    auto* text = w->findChild<QTextBrowser*>(QStringLiteral("helpTopic"));
    auto* back = w->findChild<QPushButton*>(QStringLiteral("helpBack"));
    QVERIFY(contents && text && back);
    QVERIFY(!contents->accessibleName().isEmpty() && !text->accessibleName().isEmpty());

    QCOMPARE(windowTitle(), QStringLiteral("Справка — Справочник"));
    QStringList titles;
    for (int i = 0; i < contents->count(); ++i)
        titles.append(contents->item(i)->text());
    QCOMPARE(titles, (QStringList{"Коротко", "Справочник", "Запятая"}));
    QCOMPARE(contents->currentRow(), 1);
    QVERIFY(text->toPlainText().contains(QStringLiteral("Главная тема.")));
    QVERIFY(!back->isEnabled());

    // A link, followed from the keyboard as a pupil would.
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Tab);
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Запятая"));
    QVERIFY(text->toPlainText().contains(QStringLiteral("Тема о запятой.")));
    QCOMPARE(contents->currentRow(), 2);
    QVERIFY(back->isEnabled());

    // A topic chosen in the contents.
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                      contents->visualItemRect(contents->item(0)).center());
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Коротко"));

    // "Назад" retraces the way and then has nowhere to go.
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Запятая"));
    QCOMPARE(contents->currentRow(), 2);
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Справочник"));
    QVERIFY(!back->isEnabled());

    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
    QVERIFY(m_owner->isVisible());
}

void TestHelpViewer::contextReusesWindowAndRereadsFile()
{
    help::showContext(m_owner.get(), QStringLiteral("QORT.hlp"), 5);
    QWidget* w = help::helpWindow();
    QVERIFY(w);
    auto* text = w->findChild<QTextBrowser*>(QStringLiteral("helpTopic"));
    auto* back = w->findChild<QPushButton*>(QStringLiteral("helpBack"));
    auto* contents = w->findChild<QListWidget*>(QStringLiteral("helpContents"));

    // The teacher edits the file while the program runs.
    QByteArray edited = Fixture;
    edited.replace("[topic 2] Запятая\nТема о запятой.", "[topic 2] Запятая в БСП\nНовый текст.");
    writeHelp(edited);

    // A second owner, the same window.
    QWidget other;
    help::showContext(&other, QStringLiteral("QORT.hlp"), 2);
    QCOMPARE(help::helpWindow(), w);
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Запятая в БСП"));
    QVERIFY(text->toPlainText().contains(QStringLiteral("Новый текст.")));
    QCOMPARE(contents->item(2)->text(), QStringLiteral("Запятая в БСП"));
    QVERIFY(back->isEnabled());

    // A failing call leaves the window as it was.
    help::showContext(m_owner.get(), QStringLiteral("QORT.hlp"), 99);
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Запятая в БСП"));

    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Справочник"));

    // Closed and opened again, it starts without history.
    help::showContext(m_owner.get(), QStringLiteral("QORT.hlp"), 1);
    QVERIFY(back->isEnabled());
    w->close();
    help::showContext(m_owner.get(), QStringLiteral("QORT.hlp"), 2);
    QVERIFY(w->isVisible());
    QVERIFY(!back->isEnabled());
}

void TestHelpViewer::popupAtPointClosesOnEscOrClick_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("click on its border") << "border";
    QTest::newRow("click on its text") << "text";
    QTest::newRow("click outside it") << "outside";
}

void TestHelpViewer::popupAtPointClosesOnEscOrClick()
{
    QFETCH(QString, how);
    const QPoint at(20, 30);
    help::showPopup(m_owner.get(), QStringLiteral("QORT.hlp"), 1, at);

    const QPointer<QWidget> popup = help::currentPopup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->windowType(), Qt::Popup);
    QCOMPARE(popup->geometry().topLeft(), at);
    QCOMPARE(popup->width(), 400);
    QCOMPARE(popup->palette().color(QPalette::Window), QToolTip::palette().color(QPalette::ToolTipBase));
    auto* label = popup->findChild<QLabel*>(QStringLiteral("helpPopupText"));
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::RichText);
    const QString shown = plain(label->text());
    QVERIFY2(shown.contains(QStringLiteral("Первая тема: знаки в БСП.")), qPrintable(shown));
    QVERIFY(!shown.contains(QStringLiteral("Главная")));
    QVERIFY(!help::helpWindow());

    if (how == QLatin1String("esc"))
        QTest::keyClick(popup, Qt::Key_Escape);
    else if (how == QLatin1String("border"))
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(2, 2));
    else if (how == QLatin1String("text"))
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(20, label->height() / 2));
    else   // through the window system, as a real click on another window arrives
        QTest::mouseClick(m_owner->windowHandle(), Qt::LeftButton, {}, QPoint(200, 120));

    QVERIFY(!help::currentPopup());
    QTRY_VERIFY(!popup);   // deleted, not only hidden
    QVERIFY(!help::helpWindow());
    QVERIFY(m_reports.isEmpty());
}

void TestHelpViewer::popupStaysOnScreen()
{
    const QRect avail = m_owner->screen()->availableGeometry();
    help::showPopup(m_owner.get(), QStringLiteral("QORT.hlp"), 1, avail.bottomRight() - QPoint(10, 10));
    QWidget* popup = help::currentPopup();
    QVERIFY(popup);
    // Moved just enough: it touches the right and bottom edges.
    QVERIFY(avail.contains(popup->geometry()));
    QCOMPARE(popup->geometry().right(), avail.right());
    QCOMPARE(popup->geometry().bottom(), avail.bottom());

    // A new pop-up replaces the old one.
    help::showPopup(m_owner.get(), QStringLiteral("QORT.hlp"), 2, QPoint(5, 5));
    QVERIFY(help::currentPopup() && help::currentPopup() != popup);
    QVERIFY(!popup->isVisible());

    // A topic taller than the screen fits it and scrolls.
    QByteArray tall = Fixture + "[topic 3] Длинная\n";
    for (int i = 0; i < 200; ++i)
        tall += "Строка длинной темы.\n";
    writeHelp(tall);
    help::showPopup(m_owner.get(), QStringLiteral("QORT.hlp"), 3, QPoint(5, 5));
    popup = help::currentPopup();
    QVERIFY(popup);
    QCOMPARE(popup->geometry().top(), avail.top());
    QCOMPARE(popup->height(), avail.height());
    auto* scroll = popup->findChild<QScrollArea*>();
    QVERIFY(scroll);
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
}

void TestHelpViewer::popupLinkOpensTopicInHelpWindow()
{
    help::showPopup(m_owner.get(), QStringLiteral("QORT.hlp"), 1, QPoint(20, 30));
    const QPointer<QWidget> popup = help::currentPopup();
    QVERIFY(popup);
    auto* label = popup->findChild<QLabel*>(QStringLiteral("helpPopupText"));

    // The pupil reaches the link with Tab and opens it with Enter.
    label->setFocus();
    QTest::keyClick(label, Qt::Key_Tab);
    QTest::keyClick(label, Qt::Key_Return);

    QVERIFY(!help::currentPopup());
    QVERIFY(help::helpWindow());
    QVERIFY(help::helpWindow()->isVisible());
    QCOMPARE(windowTitle(), QStringLiteral("Справка — Справочник"));
    QVERIFY(m_reports.isEmpty());
}

void TestHelpViewer::f1ShowsPopupAtClientTopLeft()
{
    // Binding again replaces the first binding (two F1 shortcuts would block each other).
    help::bindF1(m_owner.get(), QStringLiteral("qort.hlp"), 2);
    help::bindF1(m_owner.get(), QStringLiteral("qort.hlp"), 1);
    m_owner->move(350, 320);   // the pop-up follows the window where it is now
    QTRY_COMPARE(m_owner->pos(), QPoint(350, 320));

    QTest::keyClick(m_edit, Qt::Key_F1);
    QWidget* popup = help::currentPopup();
    QVERIFY(popup);
    QCOMPARE(popup->geometry().topLeft(), m_owner->mapToGlobal(QPoint(0, 0)));
    auto* label = popup->findChild<QLabel*>(QStringLiteral("helpPopupText"));
    QVERIFY(plain(label->text()).contains(QStringLiteral("Первая тема")));
    QVERIFY(m_edit->text().isEmpty());

    // After Esc the window goes on where it was.
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!help::currentPopup());
    QTRY_COMPARE(QApplication::focusWidget(), m_edit);
    QVERIFY(m_reports.isEmpty());
}

void TestHelpViewer::errorsGoToReporterAndOpenNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");     // empty: no help file at all
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("named");       // the file as the message names it
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << QByteArray() << "QORT.hlp" << 5 << "«QORT.hlp»" << "не найден";
    QTest::newRow("malformed file") << QByteArray("Текст до темы\n[topic 5] А\nx\n") << "qort.hlp" << 5
                                    << "«QORT.hlp»" << "строка 1";
    QTest::newRow("not UTF-8") << QByteArray("[topic 5] \xD1\xEF\xF0\xE0\xE2\xEA\xE0\nx\n") << "QORT.hlp"
                               << 5 << "«QORT.hlp»" << "UTF-8";
    QTest::newRow("unknown context") << Fixture << "qort.hlp" << 7 << "«QORT.hlp»" << "нет темы номер 7";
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
        QVERIFY(QFile::remove(m_dir.filePath(QStringLiteral("QORT.hlp"))));
    else
        writeHelp(bytes);

    help::showContext(m_owner.get(), name, context);
    help::showPopup(m_owner.get(), name, context, QPoint(20, 30));

    QCOMPARE(m_reports.size(), 2);
    for (const QString& message : std::as_const(m_reports)) {
        QVERIFY2(message.contains(named), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
    }
    QVERIFY(!help::helpWindow());
    QVERIFY(!help::currentPopup());
    QVERIFY(m_owner->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_edit);
}

void TestHelpViewer::defaultReporterShowsWarningBox()
{
    const help::Reporter recorder = help::setReporter({});   // back to the message box

    bool seen = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = true;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            format = box->textFormat();
            box->accept();
        }
    });
    poll.start();
    help::showContext(m_owner.get(), QStringLiteral("<b>нет</b>.hlp"), 5);
    poll.stop();
    help::setReporter(recorder);

    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Справка"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(format, Qt::PlainText);   // the file name is shown as written
    QVERIFY2(text.contains(QStringLiteral("«<b>нет</b>.hlp»")), qPrintable(text));
    QVERIFY(!help::helpWindow());
}

QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"

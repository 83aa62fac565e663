#include <QtTest>

#include <QAction>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QDialogButtonBox>
#include <clocale>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cstdlib>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "chart/BeanGrid.h"
#include "chart/ChartWindow.h"
#include "chart/ReadingKeeper.h"
#include "chart/ReadingSheet.h"
#include "engine/Interpretation.h"
#include "engine/Reading.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/ProgramState.h"
#include "tests/support/ReadingOf.h"
#include "toolkit/UserFiles.h"

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so callers compare
// with content that is not empty.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names in `folder`, hidden ones (a scratch file) included.
QStringList namesIn(const QString& folder)
{
    // The System flag brings in pipes and broken links as well, so a list of exactly one name
    // means that nothing else was left behind.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Null both when no popup is open and when the open popup is not a menu.
QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// The bean count a square's text gives: "3. Eye: 2 beans. ..." gives 3 and 2.
std::pair<int, int> squareAndBeans(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d)\. \w+: (\d) beans?\. )"));
    const auto found = pattern.match(text);
    return found.hasMatch() ? std::pair{found.captured(1).toInt(), found.captured(2).toInt()} : std::pair{0, 0};
}

// The widgets a user reads or uses in `window`: every shown one that draws
// something of its own (not a frame or box that only holds others).
QList<QWidget*> controlsOf(QWidget* window, const QWidget* besides)
{
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget == besides || widget->isWindow() || !widget->isVisibleTo(window))
            continue;
        const auto* label = qobject_cast<QLabel*>(widget);
        if ((label && !label->text().isEmpty()) || qobject_cast<QAbstractButton*>(widget) ||
            qobject_cast<QPlainTextEdit*>(widget) || widget->inherits("BeanPile"))
            controls << widget;
    }
    return controls;
}

#ifndef Q_OS_WIN
// Reads `pipe` after a while from a thread of its own, so that a writer
// that opened it goes on; tells whether one had.
class PipeWatch {
public:
    explicit PipeWatch(const QString& pipe) : m_pipe(QFile::encodeName(pipe))
    {
        m_thread = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_done.wait_for(lock, std::chrono::seconds(10), [this] { return m_stop; }))
                return;
            const int fd = ::open(m_pipe.constData(), O_RDONLY | O_NONBLOCK);
            if (fd >= 0) {
                char byte;
                m_read = ::read(fd, &byte, 1) >= 0 || errno == EAGAIN;
                ::close(fd);
            }
        });
    }
    ~PipeWatch() { stop(); }
    bool hadToRead()
    {
        stop();
        return m_read;
    }

private:
    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_done.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    QByteArray m_pipe;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_stop = false;
    bool m_read = false;
    std::thread m_thread;
};

// A locale made for the test from glibc's sources, in a folder of its own;
// empty when the sources are not installed.
QString madeLocale(const QString& folder, const char* source)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/share/i18n/locales/") + QLatin1String(source)))
        return QString();
    const QString name = QLatin1String(source) + QStringLiteral(".UTF-8");
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QLatin1String(source), QStringLiteral("-f"),
                                                   QStringLiteral("UTF-8"), folder + QLatin1Char('/') + name});
    if (!localedef.waitForFinished(60000) || !QFileInfo(folder + QLatin1Char('/') + name).isDir())
        return QString();
    return name;
}
#endif

// Each entry becomes its text, a bar and its shortcut, as in "&Copy Reading|Ctrl+C". An entry
// without a shortcut ends in the bar, and separators are left out.
QStringList textsOf(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text() + QLatin1Char('|') + action->shortcut().toString();
    }
    return texts;
}

} // namespace

class TestKeepingAReading : public QObject {
    Q_OBJECT

    ProgramState m_state;
    QPointer<ChartWindow> m_chart;
    // The file name built from this is "2026-12-19 14.05": the seconds are dropped, and a dot
    // stands between hour and minute.
    const QDateTime m_castAt{QDate(2026, 12, 19), QTime(14, 5, 42)};

    // Hands the window the fixed time of casting along with the reading, and makes it the active
    // window so that focus and shortcuts work at once.
    ChartWindow* showChart(const char* digits = "113444341")
    {
        m_chart = new ChartWindow;
        const Reading r = ReadingOf(digits);
        m_chart->showReading(r, InterpretReading(r), m_castAt);
        m_chart->show();
        QApplication::setActiveWindow(m_chart);
        return m_chart;
    }

    // The child named `name` once it is on screen, or nothing after 5 s.
    template <typename T>
    T* waitForChild(const char* name)
    {
        QDeadlineTimer deadline(5000);
        for (;;) {
            T* found = m_chart->findChild<T*>(name);
            // Visibility is looked at before giving up, so a child that appears during the last
            // wait is still returned. A child that exists but stays hidden counts as not found.
            if ((found && found->isVisible()) || deadline.hasExpired())
                return found && found->isVisible() ? found : nullptr;
            // Events are handled during the wait; without that a dialog opened from the event loop
            // would never appear.
            QTest::qWait(20);
        }
    }

private slots:
    void init() { m_state.reset(); }
    void cleanup()
    {
        // A failed check returns from its test at once and may leave a menu open. It is closed
        // before the windows are destroyed.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        ProgramState::destroyWindows();
    }

    void paperFollowsTheLocale_data()
    {
        // Sizes are whole millimetres. Letter is 215.9 by 279.4 mm and Legal 215.9 by 355.6, hence
        // 216 by 279 and 216 by 356. A size of zero or one that fits no paper falls back to A4.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("paper");
        QTest::newRow("A4") << 210 << 297 << int(QPageSize::A4);
        QTest::newRow("Letter") << 216 << 279 << int(QPageSize::Letter);
        QTest::newRow("Legal") << 216 << 356 << int(QPageSize::Legal);
        QTest::newRow("not said") << 0 << 0 << int(QPageSize::A4);
        QTest::newRow("no paper's size") << 123 << 45 << int(QPageSize::A4);
    }
    void paperFollowsTheLocale()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, paper);
        QCOMPARE(int(PaperOfSize(width, height).id()), paper);
    }

    void theNameAndTheTypeOfASavedReading_data()
    {
        // In the rows with a pdf or png suffix the chosen type is deliberately the opposite, which
        // shows that the name wins, in capitals too. With any other ending the choice decides.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("pictureChosen");
        QTest::addColumn<bool>("picture");
        QTest::newRow("pdf named") << "/x/a.pdf" << true << false;
        QTest::newRow("png named") << "/x/a.png" << false << true;
        QTest::newRow("in capitals") << "/x/a.PNG" << false << true;
        // The name contains a dot, so "05" could be taken for a suffix. As it is neither pdf nor
        // png, the chosen type still counts.
        QTest::newRow("no suffix: the type chosen") << "/x/Kumalak reading 2026-12-19 14.05" << true << true;
        QTest::newRow("another suffix: the type chosen") << "/x/a.txt" << false << false;
    }
    void theNameAndTheTypeOfASavedReading()
    {
        QFETCH(QString, path);
        QFETCH(bool, pictureChosen);
        QFETCH(bool, picture);
        QCOMPARE(KeptAsForName(path, pictureChosen ? KeptAs::Png : KeptAs::Pdf) == KeptAs::Png, picture);
        QCOMPARE(ReadingFileName(m_castAt), QString("Kumalak reading 2026-12-19 14.05"));
    }

    void theMenuHasTheThreeCommands()
    {
        showChart();
        const QStringList commands{"&Copy Reading|Ctrl+C", "&Save Reading As\u2026|Ctrl+S",
                                   "&Print Reading\u2026|Ctrl+P"};
        // Right click on the window, Shift+F10 and the Menu key at the focus.
        QWidget* back = m_chart->findChild<QPushButton*>("backButton");
        back->setFocus();
        // Sent to the button, not to the window, since a right click lands on the child under the
        // pointer and must still bring up the window's menu.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), back->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(back, &click);
        QVERIFY(openMenu());
        QCOMPARE(textsOf(openMenu()), commands);
        openMenu()->close();
        // Waits until the menu is gone, so that the next openMenu() cannot find the old one.
        QTRY_VERIFY(!openMenu());
        for (const QKeySequence& keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
            QApplication::setActiveWindow(m_chart);
            QTest::keySequence(back, keys);
            QVERIFY2(openMenu(), qPrintable(keys.toString()));
            QCOMPARE(textsOf(openMenu()), commands);
            // Beside the focus, not wherever the mouse pointer is.
            const QRect button(back->mapToGlobal(QPoint()), back->size());
            // The menu need not touch the button: its rectangle may lie up to 30 pixels away on
            // any side. Both rectangles are in screen coordinates.
            QVERIFY(button.adjusted(-30, -30, 30, 30).intersects(openMenu()->geometry()));
            // The window system's own request for the same key opens no second menu.
            QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            QMenu* first = openMenu();
            QApplication::sendEvent(m_chart, &keyboard);
            int shown = 0;
            // Counts the visible menus, not all of them, because a closed menu may remain a child
            // of the window until it is deleted.
            for (const QMenu* menu : m_chart->findChildren<QMenu*>("readingMenu"))
                shown += menu->isVisible();
            QCOMPARE(shown, 1);
            first->close();
            QTRY_VERIFY(!openMenu());
        }
        // In the special combinations their own text commands come first.
        auto* condition = m_chart->findChild<QPlainTextEdit*>("specialCombinationText");
        QApplication::setActiveWindow(m_chart);
        condition->setFocus();
        QTest::keySequence(condition, QKeySequence(Qt::SHIFT | Qt::Key_F10));
        QVERIFY(openMenu());
        const QStringList texts = textsOf(openMenu());
        // The last three entries must be the reading's commands, and more than three in all means
        // that the box's own entries are there too.
        QVERIFY2(texts.size() > 3 && texts.mid(texts.size() - 3) == commands, qPrintable(texts.join(", ")));
        // Tells the box's own Copy, which takes the selected text, from "&Copy Reading", which
        // takes the whole reading.
        QVERIFY(texts.first().contains("Copy") && !texts.first().contains("Reading"));
        openMenu()->close();
        QTRY_VERIFY(!openMenu());
        // And by a right click there.
        QWidget* viewport = condition->viewport();
        QContextMenuEvent inside(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(viewport, &inside);
        QVERIFY(openMenu());
        QCOMPARE(textsOf(openMenu()), texts);
        // Its entries work: Copy Reading copies the reading.
        QGuiApplication::clipboard()->clear();
        // Triggers the entry directly, without a click. A menu that is still open afterwards is
        // closed by cleanup().
        for (QAction* action : openMenu()->actions()) {
            if (action->text() == "&Copy Reading")
                action->trigger();
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), m_chart->readingAsText());
    }

    void aNoticeCoversNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("copied") << QString();
        QTest::newRow("saved under the name offered") << "Kumalak reading 2026-12-19 14.05.pdf";
        QTest::newRow("saved under a long name")
            << "A reading to keep for the whole family, cast on the morning of the nineteenth of December.pdf";
    }
    void aNoticeCoversNothing()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        showChart();
        QString said = "The reading is copied";
        if (name.isEmpty()) {
            m_chart->findChild<QPushButton*>("exitButton")->setFocus();
            QTest::keySequence(m_chart->findChild<QPushButton*>("exitButton"), QKeySequence::Copy);
        } else {
            QVERIFY(m_chart->keeper()->saveTo(folder.filePath(name), false));
            said = "The reading is saved to " + name;
        }
        auto* notice = m_chart->findChild<QLabel*>("screenReaderNotice");
        QVERIFY(notice && notice->isVisible());
        // Heard whole, seen whole: on the window, its text not cut, its
        // middle left out only where the whole would not fit beside the menus.
        QCOMPARE(notice->accessibleName(), said);
        QVERIFY(m_chart->rect().contains(notice->geometry()));
        QVERIFY(notice->contentsRect().width() >= notice->fontMetrics().horizontalAdvance(notice->text()));
        QVERIFY(notice->contentsRect().height() >= notice->fontMetrics().height());
        if (notice->text() != said) {
            QVERIFY2(notice->text().contains(QChar(0x2026)), qPrintable(notice->text()));
            QVERIFY(said.startsWith(notice->text().section(QChar(0x2026), 0, 0)));
            QVERIFY(said.endsWith(notice->text().section(QChar(0x2026), 1)));
        }
        QVERIFY2(name.size() > 60 || notice->text() == said, qPrintable(notice->text()));
        // Over nothing the user reads or uses: no control, banner, menu title.
        for (const QWidget* control : controlsOf(m_chart, notice)) {
            const QRect place(control->mapTo(m_chart, QPoint()), control->size());
            QVERIFY2(!place.intersects(notice->geometry()), qPrintable(control->objectName()));
        }
        const QMenuBar* bar = m_chart->menuBar();
        for (QAction* menu : bar->actions()) {
            const QRect place = bar->actionGeometry(menu).translated(bar->mapTo(m_chart, QPoint()));
            QVERIFY2(!place.intersects(notice->geometry()), qPrintable(menu->text()));
        }
    }

    void keptTextListsEachRowInItsCodesOrder_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::newRow("every row told apart") << "123412341";
        QTest::newRow("the design's example") << "113444341";
        QTest::newRow("high to low") << "432143214";
    }
    void keptTextListsEachRowInItsCodesOrder()
    {
        QFETCH(QString, digits);
        showChart(qPrintable(digits));
        // The copied text and the page's rows: under each code, its squares
        // from the highest to the lowest, their beans as the code reads.
        QGuiApplication::clipboard()->clear();
        m_chart->keeper()->copy();
        const QStringList copied = QGuiApplication::clipboard()->text().split('\n');
        const ReadingSheet sheet = m_chart->readingSheet();
        const char* rowNames[3] = {"Past", "Present", "Future"};
        for (int row = 0; row < 3; ++row) {
            const ReadingSheet::Row& kept = sheet.rows[std::size_t(row)];
            const QStringList code = kept.code.split('-');
            QCOMPARE(kept.title, QString(rowNames[row]));
            const qsizetype at = copied.indexOf(kept.title + ": " + kept.code);
            QVERIFY2(at >= 0, qPrintable(copied.join('|')));
            for (int i = 0; i < 3; ++i) {
                const auto [square, beans] = squareAndBeans(copied.value(at + 1 + i));
                QCOMPARE(square, row * 3 + 3 - i);
                QCOMPARE(QString::number(beans), code.value(i));
                QCOMPARE(squareAndBeans(kept.squares.value(i)), std::pair(square, beans));
                QCOMPARE(beans, digits[square - 1].digitValue());
            }
        }
    }

#ifndef Q_OS_WIN
    // LC_PAPER and the locales made are glibc's: Windows's paper comes from
    // the regional settings.
    // Under the user's locale: the page's paper is the locale's (LC_PAPER
    // as glibc gives it), the time of the cast is told in the locale's own
    // words, and the name offered stays one that sorts and reads the same
    // everywhere (a right-to-left locale, another date order, other digits).
    void theLocaleShapesThePageNotTheName_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("Letter (en_CA)") << "en_CA" << int(QPageSize::Letter) << 612 << 792;
        QTest::newRow("day first (de_DE)") << "de_DE" << int(QPageSize::A4) << 595 << 842;
        QTest::newRow("right to left (he_IL)") << "he_IL" << int(QPageSize::A4) << 595 << 842;
        QTest::newRow("other digits, right to left (ar_EG)") << "ar_EG" << int(QPageSize::A4) << 595 << 842;
    }
    void theLocaleShapesThePageNotTheName()
    {
        QFETCH(QString, locale);
        QFETCH(int, paper);
        QFETCH(int, width);
        QFETCH(int, height);
        QTemporaryDir locales;
        const QString made = madeLocale(locales.path(), qPrintable(locale));
        if (made.isEmpty())
            QSKIP("glibc's locale sources (package locales) are not installed");
        qputenv("LOCPATH", QFile::encodeName(locales.path()));
        QVERIFY(std::setlocale(LC_ALL, made.toUtf8().constData()));
        QLocale::setDefault(QLocale(locale));
        const QPageSize localePaper = LocalePaperSize();
        QTemporaryDir folder;
        showChart();
        const bool saved = m_chart->keeper()->saveTo(folder.filePath("reading.pdf"), false);
        const ReadingSheet sheet = m_chart->readingSheet();
        const QString longDate = QLocale(locale).toString(m_castAt.date(), QLocale::LongFormat);
        std::setlocale(LC_ALL, "C.UTF-8");
        QLocale::setDefault(QLocale::c());
        qunsetenv("LOCPATH");
        QCOMPARE(int(localePaper.id()), paper);
        QVERIFY(saved);
        const QRegularExpression box(R"(/MediaBox \[0 0 (\d+)(?:\.0+)? (\d+)(?:\.0+)?\])");
        const auto found = box.match(QString::fromLatin1(contentsOf(folder.filePath("reading.pdf"))));
        QVERIFY(found.hasMatch());
        QCOMPARE(found.captured(1).toInt(), width);
        QCOMPARE(found.captured(2).toInt(), height);
        QCOMPARE(sheet.fileName, QString("Kumalak reading 2026-12-19 14.05"));
        QVERIFY2(sheet.castAt.contains(longDate), qPrintable(sheet.castAt + " / " + longDate));
        // Back in C, the paper is A4 again.
        QCOMPARE(int(LocalePaperSize().id()), int(QPageSize::A4));
    }

#endif

    void thePictureShowsEveryCombination()
    {
        QTemporaryDir folder;
        // Four combinations: more than the box shows at once.
        showChart("222222222");
        auto* box = m_chart->findChild<QPlainTextEdit*>("specialCombinationText");
        QVERIFY(box->verticalScrollBar()->maximum() > 0);
        box->verticalScrollBar()->setValue(1);
        const QRect before(box->mapTo(m_chart, QPoint()), box->size());
        // A notice passing at the time is not in it.
        m_chart->keeper()->copy();
        QVERIFY(m_chart->keeper()->saveTo(folder.filePath("all.png"), true));
        const QImage picture(folder.filePath("all.png"), "PNG");
        QVERIFY(picture.height() > m_chart->height() * 2);
        QCOMPARE(picture.width(), m_chart->width() * 2);
        // The box is drawn unfolded: below where the window ends it, its
        // later lines have ink in them; the window is as it was afterwards.
        const int extra = picture.height() / 2 - m_chart->height();
        int ink = 0;
        for (int x = before.left() * 2 + 8; x < before.right() * 2 - 40; ++x)
            for (int y = before.bottom() * 2; y < (before.bottom() + extra) * 2; ++y)
                ink += qGray(picture.pixel(x, y)) < 120;
        QVERIFY2(ink > 200, qPrintable(QString::number(ink)));
        QCOMPARE(QRect(box->mapTo(m_chart, QPoint()), box->size()), before);
        QCOMPARE(box->verticalScrollBar()->value(), 1);
        // Where the notice stands, the picture shows what it covers.
        auto* notice = m_chart->findChild<QLabel*>("screenReaderNotice");
        QVERIFY(notice->isVisible());
        const QColor noticeColour = notice->palette().color(QPalette::Window);
        int noticed = 0;
        const QRect place(notice->geometry().topLeft() * 2, notice->geometry().size() * 2);
        for (int x = place.left(); x <= place.right(); ++x)
            for (int y = place.top(); y <= place.bottom(); ++y)
                noticed += picture.pixelColor(x, y) == noticeColour;
        QCOMPARE(noticed, 0);
        // With one line the picture is the window at twice its size.
        showChart("113444341");
        QVERIFY(m_chart->keeper()->saveTo(folder.filePath("one.png"), true));
        QCOMPARE(QImage(folder.filePath("one.png"), "PNG").size(), m_chart->size() * 2);
    }

    void eachMenuHasItsOwnCommands()
    {
        showChart();
        QWidget* back = m_chart->findChild<QPushButton*>("backButton");
        back->setFocus();
        QList<QPointer<QAction>> before;
        for (int opening = 0; opening < 3; ++opening) {
            QApplication::setActiveWindow(m_chart);
            QTest::keySequence(back, QKeySequence(Qt::SHIFT | Qt::Key_F10));
            QMenu* menu = openMenu();
            QVERIFY(menu);
            // A screen reader finds each item in the menu it is in.
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(menu);
            QVERIFY(shown && shown->childCount() == 3);
            for (int i = 0; i < 3; ++i) {
                QAccessibleInterface* item = shown->child(i);
                QVERIFY(item && item->parent());
                QCOMPARE(item->parent()->object(), menu);
                QVERIFY(!before.contains(qobject_cast<QAction*>(item->object())));
            }
            before.clear();
            for (QAction* action : menu->actions())
                before << action;
            menu->close();
            QTRY_VERIFY(!openMenu());
        }
        // They go with their menu; the window's commands stay.
        QTRY_VERIFY(std::all_of(before.begin(), before.end(), [](const QPointer<QAction>& a) { return a.isNull(); }));
        QVERIFY(m_chart->keeper()->copyAction() && m_chart->keeper()->printAction());
    }

    void savingOffersTheDocumentsFolderAndTheCastTime()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The folder may not exist yet on the machine that runs the tests; mkpath() also succeeds
        // when it does.
        QVERIFY(QDir().mkpath(documents));
        showChart();
        QTest::keySequence(m_chart->findChild<QPushButton*>("backButton"), QKeySequence(Qt::CTRL | Qt::Key_S));
        auto* dialog = waitForChild<QFileDialog>("saveReadingDialog");
        QVERIFY(dialog);
        // Canonical paths are compared, so a symbolic link on the way to the folder makes no
        // difference.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(documents).canonicalPath());
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->nameFilters(), (QStringList{"PDF document (*.pdf)", "PNG picture (*.png)"}));
        QCOMPARE(dialog->selectedNameFilter(), QString("PDF document (*.pdf)"));
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QString("Kumalak reading 2026-12-19 14.05.pdf"));
        // Choosing the picture gives a name typed without a suffix its own.
        dialog->selectNameFilter("PNG picture (*.png)");
        // Selecting the filter from code is not a user's choice, so the signal is emitted by hand
        // to run whatever the window has tied to it.
        emit dialog->filterSelected("PNG picture (*.png)");
        QCOMPARE(dialog->defaultSuffix(), QString("png"));
        // A second Ctrl+S does not open a second dialog.
        QTest::keySequence(m_chart->findChild<QPushButton*>("backButton"), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(m_chart->findChildren<QFileDialog*>().size(), 1);
        // One that has just closed, not yet deleted, does not hold the next one up.
        dialog->reject();
        QVERIFY(!dialog->isVisible());
        QTest::keySequence(m_chart->findChild<QPushButton*>("backButton"), QKeySequence(Qt::CTRL | Qt::Key_S));
        int shown = 0;
        // The rejected dialog may still be a child here, so only visible ones are counted, unlike
        // the check above, where no dialog had closed yet.
        for (const QFileDialog* each : m_chart->findChildren<QFileDialog*>())
            shown += each->isVisible();
        QCOMPARE(shown, 1);
    }

    void aSavedPdfIsOnePageOfTheLocalesPaper()
    {
        QTemporaryDir folder;
        showChart();
        const QString path = folder.filePath("reading.pdf");
        QVERIFY(m_chart->keeper()->saveTo(path, false));
        const QByteArray pdf = contentsOf(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
        // C.UTF-8 prints on A4: 595 by 842 points.
        const QRegularExpression box(R"(/MediaBox \[0 0 (\d+)(?:\.0+)? (\d+)(?:\.0+)?\])");
        const auto found = box.match(QString::fromLatin1(pdf));
        QVERIFY(found.hasMatch());
#ifdef Q_OS_WIN
        // Windows: the paper of the regional settings.
        const QSize paper = LocalePaperSize().sizePoints();
        QCOMPARE(found.captured(1).toInt(), paper.width());
        QCOMPARE(found.captured(2).toInt(), paper.height());
#else
        QCOMPARE(found.captured(1).toInt(), 595);
        QCOMPARE(found.captured(2).toInt(), 842);
#endif
        QCOMPARE(namesIn(folder.path()), QStringList{"reading.pdf"});
        auto* notice = m_chart->findChild<QLabel*>("screenReaderNotice");
        QCOMPARE(notice->text(), QString("The reading is saved to reading.pdf"));
    }

    void aSavedPictureIsTheWindowAtTwiceItsSize()
    {
        QTemporaryDir folder;
        showChart();
        const QString path = folder.filePath("Kumalak reading.png");
        QVERIFY(m_chart->keeper()->saveTo(path, true));
        QImage picture(path, "PNG");
        QCOMPARE(picture.size(), m_chart->size() * 2);
        // The beans are drawn in it: the middle of square 5's first bean is a bean's brown.
        const BeanPile* pile = m_chart->grid()->pile(5);
        const QPoint bean = pile->mapTo(m_chart, BeanPile::beanRect(0).center().toPoint()) * 2;
        const QColor colour = picture.pixelColor(bean);
        QVERIFY2(colour.red() > colour.blue() + 40 && colour.green() < 160, qPrintable(colour.name()));
    }

    void aFailedSaveSaysSoAndLeavesTheOldFile()
    {
        QTemporaryDir folder;
        showChart();
        // A folder that is not there: nothing is made, and the message box says why.
        const QString nowhere = folder.filePath("gone/reading.pdf");
        QVERIFY(!m_chart->keeper()->saveTo(nowhere, false));
        auto* box = waitForChild<QMessageBox>("msgBox");
        QVERIFY(box);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QVERIFY2(box->text().startsWith("The reading could not be saved to reading.pdf."), qPrintable(box->text()));
        QVERIFY(box->text().size() > QString("The reading could not be saved to reading.pdf.").size() + 2);
        QVERIFY(!QFileInfo::exists(folder.filePath("gone")));
        box->close();

        // A write that fails halfway leaves the file that was there as it was.
        const QString kept = folder.filePath("kept.pdf");
        {
            QFile file(kept);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("an earlier reading");
        }
        QString error;
        const bool written = UserFiles::WriteWholeFile(
            kept,
            [](QIODevice& out, QString* reason) {
                out.write("half a new one");
                *reason = "No space left on device";
                return false;
            },
            &error);
        QVERIFY(!written);
        QCOMPARE(error, QString("No space left on device"));
        QCOMPARE(contentsOf(kept), QByteArray("an earlier reading"));
        QCOMPARE(namesIn(folder.path()), QStringList{"kept.pdf"});
    }

#ifndef Q_OS_WIN
    // Owners are given away on Unix alone.
    void aReadingSavedAsRootInAUsersFolderIsTheUsers()
    {
        if (::geteuid() != 0)
            QSKIP("needs root");
        QTemporaryDir folder;
        const uid_t user = 65534;
        const gid_t group = 65534;
        QVERIFY(::chown(QFile::encodeName(folder.path()).constData(), user, group) == 0);
        showChart();
        for (const char* name : {"reading.pdf", "reading.png"}) {
            const QString path = folder.filePath(name);
            QVERIFY(m_chart->keeper()->saveTo(path, QString(name).endsWith("png")));
            struct stat info {};
            QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
            QCOMPARE(info.st_uid, user);
            QCOMPARE(info.st_gid, group);
        }
    }

#endif

    void printingToAFileIsWrittenAsASave()
    {
        QTemporaryDir folder;
        showChart();
        QPrinter printer;
        // A file is printed to whole, and said as a file written.
        const QString printed = folder.filePath("printed.pdf");
        printer.setOutputFileName(printed);
        QVERIFY(m_chart->keeper()->printOn(&printer));
        QVERIFY(contentsOf(printed).startsWith("%PDF-"));
        QCOMPARE(m_chart->findChild<QLabel*>("screenReaderNotice")->text(), QString("The reading is saved to printed.pdf"));
        QCOMPARE(namesIn(folder.path()), QStringList{"printed.pdf"});
#ifndef Q_OS_WIN
        // A pipe would hold the program until something read it, and a link
        // to no file would make one outside the folder: refused at once.
        const QString pipe = folder.filePath("pipe.pdf");
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        const QString link = folder.filePath("link.pdf");
        QTemporaryDir elsewhere;
        QVERIFY(QFile::link(elsewhere.filePath("made.pdf"), link));
        const QList<std::pair<QString, QString>> refused{{pipe, "It is not a regular file."},
                                                         {link, "It is a link to a file that does not exist."}};
        for (const auto& [path, why] : refused) {
            printer.setOutputFileName(path);
            QVERIFY(!m_chart->keeper()->printOn(&printer));
            auto* box = waitForChild<QMessageBox>("msgBox");
            QVERIFY(box);
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->text(),
                     QString("The reading could not be printed to %1.\n\n%2").arg(QFileInfo(path).fileName(), why));
            box->close();
            QTRY_VERIFY(!m_chart->findChild<QMessageBox*>("msgBox"));
        }
        QVERIFY(!QFileInfo(pipe).isFile());
        QVERIFY(namesIn(elsewhere.path()).isEmpty());
#endif
    }

    void thePrintedPageIsDrawnNotPictured()
    {
        QTemporaryDir folder;
        showChart();
        // What a printer gets is drawn as on any other page: the grid as
        // vectors and text, no picture of it.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("page.pdf"));
        QPainter painter;
        QVERIFY(painter.begin(&printer));
        PaintReadingSheet(painter, printer, QRectF(QPointF(), printer.pageLayout().paintRectPixels(printer.resolution()).size()),
                          m_chart->readingSheet(), m_chart->grid());
        QVERIFY(painter.end());
        const QByteArray pdf = contentsOf(folder.filePath("page.pdf"));
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY2(!pdf.contains("/Subtype /Image"), "the page holds a picture");
        QVERIFY2(pdf.size() < 200 * 1024, qPrintable(QString::number(pdf.size())));
    }

#ifndef Q_OS_WIN
    // Qt's print dialog on Windows is the system's own, which a test cannot drive.
    void thePrintDialogRefusesAPipeBeforeOpeningIt()
    {
        QTemporaryDir folder;
        const QString pipe = folder.filePath("pipe.pdf");
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        const QString link = folder.filePath("link.pdf");
        QTemporaryDir elsewhere;
        QVERIFY(QFile::link(elsewhere.filePath("made.pdf"), link));
        showChart();
        m_chart->keeper()->print();
        auto* dialog = waitForChild<QPrintDialog>("printReadingDialog");
        QVERIFY(dialog);
        // Printing to a file, as the dialog's last printer.
        auto* printers = dialog->findChild<QComboBox*>("printers");
        QVERIFY(printers);
        printers->setCurrentIndex(printers->count() - 1);
        auto* file = dialog->findChild<QLineEdit*>("filename");
        QVERIFY(file && file->isEnabled());
        // (The name it offers, from the document's name, is made under X
        // alone: the end-to-end scenario sees it.)
        for (const auto& [path, why] : {std::pair{pipe, QString("is not a regular file.")},
                                        std::pair{link, QString("is a link to a file that does not exist.")}}) {
            file->setText(path);
            // OK, as the user presses it: a pipe opened would hold the
            // program here until something read it, which the watch below
            // does after a while, saying so.
            PipeWatch watch(pipe);
            // And a question the dialog would ask once it had opened it is
            // answered No after a while.
            QTimer::singleShot(12000, dialog, [] {
                auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (question && question->objectName() != "printFileRefusal")
                    question->reject();
            });
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(buttons);
            buttons->button(QDialogButtonBox::Ok)->click();
            QVERIFY2(!watch.hadToRead(), "the pipe was opened");
            auto* refusal = dialog->findChild<QMessageBox*>("printFileRefusal");
            QVERIFY(refusal && refusal->isVisible());
            QVERIFY2(refusal->text().startsWith(path + " " + why), qPrintable(refusal->text()));
            QVERIFY(dialog->isVisible());
            refusal->close();
            QTRY_VERIFY(!dialog->findChild<QMessageBox*>("printFileRefusal"));
        }
        QVERIFY(namesIn(elsewhere.path()).isEmpty());
        dialog->reject();
        QTRY_VERIFY(!m_chart->findChild<QPrintDialog*>());
        auto* notice = m_chart->findChild<QLabel*>("screenReaderNotice");
        QVERIFY(!notice || !notice->isVisible());
    }

#endif

#ifndef Q_OS_WIN
    // A link is made with QFile::link, which on Windows makes a shell
    // shortcut: a file of its own, not a link to no file.
    void aFailedSaveComesBackToTheDialog()
    {
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        const QString link = folder.filePath("link.pdf");
        QVERIFY(QFile::link(elsewhere.filePath("made.pdf"), link));
        showChart();
        m_chart->keeper()->save();
        auto* dialog = waitForChild<QFileDialog>("saveReadingDialog");
        QVERIFY(dialog);
        dialog->setDirectory(folder.path());
        dialog->selectFile("link.pdf");
        QMetaObject::invokeMethod(dialog, "accept");
        auto* box = waitForChild<QMessageBox>("msgBox");
        QVERIFY(box);
        QCOMPARE(box->text(), QString("The reading could not be saved to link.pdf.\n\n"
                                      "It is a link to a file that does not exist."));
        QVERIFY(namesIn(elsewhere.path()).isEmpty());
        QVERIFY(!m_chart->findChild<QFileDialog*>() || !m_chart->findChild<QFileDialog*>()->isVisible());
        box->accept();
        // Back in the same folder with the same name, to choose another.
        QTRY_VERIFY(m_chart->findChild<QFileDialog*>() && m_chart->findChild<QFileDialog*>()->isVisible());
        dialog = m_chart->findChild<QFileDialog*>();
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QString("link.pdf"));
        dialog->reject();
    }
#endif

    void anExistingFileIsReplacedOnlyAfterTheQuestion()
    {
        QTemporaryDir folder;
        const QString kept = folder.filePath("kept.pdf");
        {
            QFile file(kept);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("an earlier reading");
        }
        showChart();
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            m_chart->keeper()->save();
            auto* dialog = waitForChild<QFileDialog>("saveReadingDialog");
            QVERIFY(dialog);
            dialog->setDirectory(folder.path());
            // The name typed, as the user does.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            name->setText("kept.pdf");
            SeenBox question;
            AnswerNextBox(&question, answer, dialog);
            QMetaObject::invokeMethod(dialog, "accept");
            QVERIFY2(question.seen, "no question before replacing a file");
            QVERIFY2(question.text.contains("already exists"), qPrintable(question.text));
            if (answer == QMessageBox::No) {
                // The file stays, and the user is still choosing.
                QCOMPARE(contentsOf(kept), QByteArray("an earlier reading"));
                QVERIFY(dialog->isVisible());
                dialog->reject();
                QTRY_VERIFY(!dialog->isVisible());
            } else {
                QTRY_VERIFY(contentsOf(kept).startsWith("%PDF-"));
            }
        }
        QCOMPARE(namesIn(folder.path()), QStringList{"kept.pdf"});
    }

#ifndef Q_OS_WIN
    // Qt's print dialog on Windows is the system's own, which a test cannot drive.
    void printingOpensThePrintDialogOnce()
    {
        showChart();
        QTest::keySequence(m_chart->findChild<QPushButton*>("backButton"), QKeySequence::Print);
        auto* dialog = waitForChild<QPrintDialog>("printReadingDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A4);
        QTest::keySequence(m_chart->findChild<QPushButton*>("backButton"), QKeySequence::Print);
        QCOMPARE(m_chart->findChildren<QPrintDialog*>().size(), 1);
        // Cancelling prints nothing and says nothing.
        dialog->reject();
        QTRY_VERIFY(!m_chart->findChild<QPrintDialog*>());
        auto* notice = m_chart->findChild<QLabel*>("screenReaderNotice");
        QVERIFY(!notice || !notice->isVisible());
    }
#endif
};

// Provides main() and the application object, then runs the private slots in the order they are
// declared.
QTEST_MAIN(TestKeepingAReading)
#include "test_keeping_a_reading.moc"

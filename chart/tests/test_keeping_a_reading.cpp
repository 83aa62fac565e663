/*
 * Checks how a reading leaves the chart window: copied, saved as a PDF or a picture, or printed.
 * The tests start each command from the keyboard, from the context menu or by calling
 * saveReadingTo() and printOn() directly, then look at the clipboard, the dialog, the file on disk
 * and the notice shown. Dialogs and message boxes open without holding up the caller, so a test
 * waits for them with waitForChild() and goes on working the window. The time of casting is fixed,
 * which makes the suggested names predictable.
 */
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

#include "chart/BeanGrid.h"
#include "chart/ChartWindow.h"
#include "chart/ReadingSheet.h"
#include "engine/Interpretation.h"
#include "engine/Reading.h"
#include "tests/support/ProgramState.h"
#include "tests/support/ReadingOf.h"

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

    void copyIsSeenAndHeard()
    {
        showChart();
        m_chart->findChild<QPushButton*>("exitButton")->setFocus();
        QTest::keySequence(m_chart->findChild<QPushButton*>("exitButton"), QKeySequence::Copy);
        auto* notice = m_chart->findChild<QLabel*>("screenReaderNotice");
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->text(), QString("The reading is copied"));
        QCOMPARE(notice->accessibleName(), QString("The reading is copied"));
        // On the window, at its foot, and whole.
        QVERIFY(m_chart->rect().contains(notice->geometry()));
        // The lower edge must lie in the bottom quarter: in a window 600 pixels high, below 450.
        QVERIFY(notice->geometry().bottom() > m_chart->height() * 3 / 4);
        // A label narrower than its text would cut it off.
        QVERIFY(notice->width() >= notice->fontMetrics().horizontalAdvance(notice->text()));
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
        // The second argument chooses the type: false writes a PDF, true a picture.
        QVERIFY(m_chart->saveReadingTo(path, false));
        const QByteArray pdf = contentsOf(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        // The character after "/Page" matters: without it "/Type /Pages", the node that holds the
        // pages, would be counted as well.
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
        // C.UTF-8 prints on A4: 595 by 842 points.
        const QRegularExpression box(R"(/MediaBox \[0 0 (\d+)(?:\.0+)? (\d+)(?:\.0+)?\])");
        const auto found = box.match(QString::fromLatin1(pdf));
        QVERIFY(found.hasMatch());
        // 210 mm / 25.4 * 72 is 595.3 points and 297 mm gives 841.9, rounded to 595 and 842. The
        // pattern accepts decimals only if they are zeros.
        QCOMPARE(found.captured(1).toInt(), 595);
        QCOMPARE(found.captured(2).toInt(), 842);
        // No scratch file may remain beside the finished one.
        QCOMPARE(namesIn(folder.path()), QStringList{"reading.pdf"});
        auto* notice = m_chart->findChild<QLabel*>("screenReaderNotice");
        QCOMPARE(notice->text(), QString("The reading is saved to reading.pdf"));
    }

    void aSavedPictureIsTheWindowAtTwiceItsSize()
    {
        QTemporaryDir folder;
        showChart();
        const QString path = folder.filePath("Kumalak reading.png");
        QVERIFY(m_chart->saveReadingTo(path, true));
        QImage picture(path, "PNG");
        QCOMPARE(picture.size(), m_chart->size() * 2);
        // The beans are drawn in it: the middle of square 5's first bean is a bean's brown.
        const BeanPile* pile = m_chart->grid()->pile(5);
        // The bean's centre is moved from the pile's coordinates to the window's, then doubled
        // because the picture has twice the window's size. Square 5 holds four beans, so its first
        // one is there to be seen.
        const QPoint bean = pile->mapTo(m_chart, BeanPile::beanRect(0).center().toPoint()) * 2;
        const QColor colour = picture.pixelColor(bean);
        // Loose bounds allow for shading but rule out a bare background: in white or grey, red and
        // blue are equal, and the first condition fails.
        QVERIFY2(colour.red() > colour.blue() + 40 && colour.green() < 160, qPrintable(colour.name()));
    }

    void aFailedSaveSaysSoAndLeavesTheOldFile()
    {
        QTemporaryDir folder;
        showChart();
        // A folder that is not there: nothing is made, and the message box says why.
        const QString nowhere = folder.filePath("gone/reading.pdf");
        // The call returns although a message box is opening, so the box must not block; it is
        // awaited separately.
        QVERIFY(!m_chart->saveReadingTo(nowhere, false));
        auto* box = waitForChild<QMessageBox>("msgBox");
        QVERIFY(box);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QVERIFY2(box->text().startsWith("The reading could not be saved to reading.pdf."), qPrintable(box->text()));
        // The sentence alone is not enough: more than two further characters must follow it, which
        // is the reason for the failure.
        QVERIFY(box->text().size() > QString("The reading could not be saved to reading.pdf.").size() + 2);
        QVERIFY(!QFileInfo::exists(folder.filePath("gone")));
        box->close();

        // A write that fails halfway leaves the file that was there as it was.
        const QString kept = folder.filePath("kept.pdf");
        {
            // The block closes the file at its end, so the earlier content is on disk before the
            // new write begins.
            QFile file(kept);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("an earlier reading");
        }
        QString error;
        // The writer puts out some bytes and then reports failure. Those bytes must never reach
        // kept.pdf, its reason must arrive in `error` unchanged, and the folder must hold no
        // leftover.
        const bool written = WriteWholeFile(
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

    void aReadingSavedAsRootInAUsersFolderIsTheUsers()
    {
        // Only root may give a folder to another user, so without that right the case cannot be
        // set up and is skipped.
        if (::geteuid() != 0)
            QSKIP("needs root");
        QTemporaryDir folder;
        const uid_t user = 65534;
        const gid_t group = 65534;
        // The folder now belongs to someone other than the running process. A file created there
        // by root would normally be root's, so the checks below hold only if saving passes
        // ownership on.
        QVERIFY(::chown(QFile::encodeName(folder.path()).constData(), user, group) == 0);
        showChart();
        // Both types are saved, so the PDF and the picture must each end up with the folder's
        // owner and group.
        for (const char* name : {"reading.pdf", "reading.png"}) {
            const QString path = folder.filePath(name);
            QVERIFY(m_chart->saveReadingTo(path, QString(name).endsWith("png")));
            struct stat info {};
            QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
            QCOMPARE(info.st_uid, user);
            QCOMPARE(info.st_gid, group);
        }
    }

    void printingToAFileTakesOnlyARegularFile()
    {
        QTemporaryDir folder;
        showChart();
        QPrinter printer;
        // A file is printed to and said.
        printer.setOutputFileName(folder.filePath("printed.pdf"));
        QVERIFY(m_chart->printOn(&printer));
        QVERIFY(contentsOf(folder.filePath("printed.pdf")).startsWith("%PDF-"));
        // The notice has the same wording when the output goes to a file.
        QCOMPARE(m_chart->findChild<QLabel*>("screenReaderNotice")->text(), QString("The reading is sent to the printer"));
        // A pipe would hold the program until something read it: refused at once.
        const QString pipe = folder.filePath("pipe.pdf");
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        printer.setOutputFileName(pipe);
        QVERIFY(!m_chart->printOn(&printer));
        auto* box = waitForChild<QMessageBox>("msgBox");
        QVERIFY(box);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->text(), QString("The reading could not be printed to pipe.pdf."));
        // The pipe must still be a pipe: a save that replaced it with a finished file would make
        // this a regular one.
        QVERIFY(!QFileInfo(pipe).isFile());
    }

    void printingOpensThePrintDialogOnce()
    {
        showChart();
        QTest::keySequence(m_chart->findChild<QPushButton*>("backButton"), QKeySequence(Qt::CTRL | Qt::Key_P));
        auto* dialog = waitForChild<QPrintDialog>("printReadingDialog");
        QVERIFY(dialog);
        // The print job carries the same name that a saved file would be offered.
        QCOMPARE(dialog->printer()->docName(), QString("Kumalak reading 2026-12-19 14.05"));
        QCOMPARE(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A4);
        QTest::keySequence(m_chart->findChild<QPushButton*>("backButton"), QKeySequence(Qt::CTRL | Qt::Key_P));
        // Counts every print dialog, hidden ones too, so the second Ctrl+P may not even create
        // one.
        QCOMPARE(m_chart->findChildren<QPrintDialog*>().size(), 1);
        // Cancelling prints nothing and says nothing.
        dialog->reject();
        QTRY_VERIFY(!m_chart->findChild<QPrintDialog*>());
        auto* notice = m_chart->findChild<QLabel*>("screenReaderNotice");
        // The notice may not have been created at all, since nothing was announced in this test;
        // both that and a hidden one pass.
        QVERIFY(!notice || !notice->isVisible());
    }
};

// Provides main() and the application object, then runs the private slots in the order they are
// declared.
QTEST_MAIN(TestKeepingAReading)
#include "test_keeping_a_reading.moc"

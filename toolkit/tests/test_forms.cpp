/*
 * Drives real widgets through the Forms functions and checks load order, how often each handler
 * runs, and what still happens once the end has come. The forms are created with new because
 * Unload() deletes them through deleteLater(); their counters can therefore still be read until
 * the pending deletion is carried out.
 */
#include <QtTest>

#include <QCloseEvent>
#include <QPointer>

#include "toolkit/Form.h"
#include "tests/support/ProgramState.h"
#include "toolkit/Shutdown.h"

namespace {

// A window that counts its load and closing handling and runs an optional
// action from its closing handling.
class CountingForm : public QWidget, public Form {
public:
    // QWidget is the first base, so it is already constructed when its pointer goes to Form.
    explicit CountingForm(const QString& name) : Form(this) { setObjectName(name); }
    int loads = 0, unloads = 0;
    std::function<void()> onUnload;

protected:
    void loadEvent() override { ++loads; }
    void unloadEvent() override
    {
        ++unloads;
        // Runs while the form is in Unloading and still in the loaded list.
        if (onUnload)
            onUnload();
    }
    void closeEvent(QCloseEvent* event) override { closeFromTitleBar(event); }
};

QStringList loadedNames()
{
    QStringList names;
    for (Form* form : Forms::Loaded())
        names << form->window()->objectName();
    return names;
}

} // namespace

class TestForms : public QObject {
    Q_OBJECT

    ProgramState m_state;

private slots:
    void init()
    {
        m_state.reset();
    }
    void cleanup() { ProgramState::destroyWindows(); }

    void showOrHideLoadsFirstAndKeepsLoadOrder()
    {
        auto* a = new CountingForm("a");
        auto* b = new CountingForm("b");
        auto* c = new CountingForm("c");
        QVERIFY(!a->isLoaded());
        // Hiding also loads, which puts b at the front of the order although a was made first.
        Forms::Hide(*b);
        QCOMPARE(b->loads, 1);
        QVERIFY(b->isLoaded());
        QVERIFY(!b->isVisible());
        Forms::Show(*a);
        Forms::Show(*c);
        Forms::Show(*b);
        Forms::Hide(*b);
        QCOMPARE(b->loads, 1);
        QCOMPARE(loadedNames(), (QStringList{"b", "a", "c"}));
        QVERIFY(a->isVisible() && c->isVisible());
    }

    void unloadRunsClosingHandlingOnceAndDestroys()
    {
        auto* a = new CountingForm("a");
        QPointer<QWidget> alive(a);
        Forms::Show(*a);
        Forms::Unload(*a);
        // The state is Unloaded by now, so this one returns before the handler.
        Forms::Unload(*a);
        QCOMPARE(a->unloads, 1);
        QVERIFY(!a->isVisible());
        QVERIFY(loadedNames().isEmpty());
        // An unloaded window cannot come back.
        Forms::Show(*a);
        QVERIFY(!a->isVisible());
        ProgramState::flushDeletes();
        QVERIFY(alive.isNull());
    }

    void closeBoxUnloads()
    {
        auto* a = new CountingForm("a");
        Forms::Show(*a);
        a->close();
        QCOMPARE(a->unloads, 1);
        QVERIFY(!Forms::IsLoaded(a));
    }

    // The shape of leaving from the chart: the hidden main window's closing
    // handling asks for the exit screen again, and the exit screen's own
    // closing handling calls the shutdown once more.
    void unloadAllAndEndIsReentrant()
    {
        auto* main = new CountingForm("main window");
        auto* exitScreen = new CountingForm("exit screen");
        auto* late = new CountingForm("late");
        Forms::Hide(*main);
        Forms::Hide(*exitScreen);
        // Both calls come while loads are refused: the exit screen is not shown again and late is
        // never loaded.
        main->onUnload = [&] {
            Forms::Show(*exitScreen);
            Forms::Show(*late);
        };
        exitScreen->onUnload = [] { Forms::UnloadAllAndEnd(); };
        Forms::Show(*exitScreen);

        // The outer call unloads main, then the exit screen, whose handler enters again. The inner
        // call finds that form in Unloading, skips it and ends with 0; the outer call's own End()
        // then does nothing.
        Forms::UnloadAllAndEnd();

        QCOMPARE(m_state.ends, QList<int>{0});
        QCOMPARE(main->unloads, 1);
        QCOMPARE(exitScreen->unloads, 1);
        QCOMPARE(late->loads, 0);
        QVERIFY(loadedNames().isEmpty());
        QVERIFY(Shutdown::HasEnded());
        // Never loaded, so no Unload() has scheduled its deletion.
        delete late;
    }

    void closingTheLastWindowByItsCloseBoxEnds()
    {
        auto* exitScreen = new CountingForm("exit screen");
        exitScreen->onUnload = [] { Forms::UnloadAllAndEnd(); };
        Forms::Show(*exitScreen);
        exitScreen->close();
        QCOMPARE(m_state.ends, QList<int>{0});
        QCOMPARE(exitScreen->unloads, 1);
    }

    void nothingLoadsOrClosesAfterTheEnd()
    {
        auto* a = new CountingForm("a");
        Forms::Show(*a);
        Shutdown::End(0);
        // Ignored, so 3 is not recorded.
        Shutdown::End(3);
        QCOMPARE(m_state.ends, QList<int>{0});
        auto* b = new CountingForm("b");
        Forms::Show(*b);
        QCOMPARE(b->loads, 0);
        // The close is accepted, but closeFromTitleBar() stops before the unload.
        a->close();
        QCOMPARE(a->unloads, 0);
        delete b;
    }
};

QTEST_MAIN(TestForms)
#include "test_forms.moc"

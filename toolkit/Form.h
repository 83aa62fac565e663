#pragma once

#include <QPointer>
#include <vector>

class QCloseEvent;
class QWidget;

// The life of a window: not loaded, or loaded and then shown or hidden.
// A show or hide request on a window that is not loaded loads it first, which
// runs its load handling once; unloading runs its closing handling once and
// destroys the window. Every window of the program derives from Form beside
// its Qt widget class and passes itself to the constructor.
class Form {
public:
    explicit Form(QWidget* window);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    QWidget* window() const { return m_window; }
    bool isLoaded() const { return m_state == State::Loaded; }
    // Unloaded for good: the window is about to be destroyed.
    bool isUnloaded() const { return m_state == State::Unloaded; }

protected:
    virtual void loadEvent() {}
    virtual void unloadEvent() {}
    // To be called from closeEvent(): a close from the title bar unloads the window.
    void closeFromTitleBar(QCloseEvent* event);

public:
    enum class State { NotLoaded, Loaded, Unloading, Unloaded };

private:
    friend struct FormsAccess;
    QWidget* m_window;
    State m_state = State::NotLoaded;
};

namespace Forms {
// Loads the window if it is not loaded yet. Returns false when it cannot be
// loaded any more (it was unloaded, or the program is ending).
bool Load(Form& form);
void Show(Form& form);
void Hide(Form& form);
// Runs the closing handling and destroys the window (deferred to the event loop,
// so a handler of the window may unload its own window).
void Unload(Form& form);
// The loaded windows, in the order in which they were loaded.
std::vector<Form*> Loaded();
bool IsLoaded(const Form* form);
// Stops new windows from loading: set while every window is being unloaded.
void RefuseNewLoads(bool refuse);
bool LoadsRefused();
// Unloads every loaded window in load order (each one's closing handling runs),
// then ends the process. May be entered again from a closing handler: the inner
// call finishes the work and the outer one then has nothing left to do.
void UnloadAllAndEnd();

// The program's one window of type W (the main window, the exit screen): made
// when first asked for, and made anew when asked for after it was unloaded,
// except while the program ends, when an unloaded window stays gone.
template <class W>
W& OneWindow()
{
    static QPointer<W> current;
    if (!current || (current->isUnloaded() && !LoadsRefused()))
        current = new W;
    return *current;
}
} // namespace Forms

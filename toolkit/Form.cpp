/*
 * Takes windows through their life of load, show, hide and unload, keeping one load-ordered list
 * that the functions here share. A form's state moves forward only, from NotLoaded through Loaded
 * and Unloading to Unloaded, and it changes before the form's own handler runs, so a handler may
 * call back in.
 */
#include "toolkit/Form.h"

#include <QCloseEvent>
#include <QWidget>
#include <algorithm>

#include "toolkit/Accessibility.h"
#include "toolkit/Shutdown.h"

namespace {
std::vector<Form*>& loadedForms()
{
    static std::vector<Form*> forms;
    return forms;
}
bool g_refuseLoads = false;
} // namespace

struct FormsAccess {
    static void load(Form& form) { form.loadEvent(); }
    static void unload(Form& form) { form.unloadEvent(); }
    static Form::State& state(Form& form) { return form.m_state; }
};

Form::Form(QWidget* window) : m_window(window) {}

Form::~Form()
{
    // Covers a form destroyed without an unload, which would otherwise leave a dangling pointer in
    // the list.
    auto& forms = loadedForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

void Form::closeFromTitleBar(QCloseEvent* event)
{
    // The window goes away through its unload; the close event itself only hides.
    event->accept();
    if (Shutdown::HasEnded())
        return;
    Forms::Unload(*this);
}

namespace Forms {

bool Load(Form& form)
{
    auto& state = FormsAccess::state(form);
    if (state == Form::State::Loaded)
        return true;
    if (state != Form::State::NotLoaded || g_refuseLoads || Shutdown::HasEnded())
        return false;
    state = Form::State::Loaded;
    loadedForms().push_back(&form);
    FormsAccess::load(form);
    // Read again because the load handler may have unloaded its own form.
    return form.isLoaded();
}

void Show(Form& form)
{
    // While every window is being unloaded nothing comes up any more.
    if (!LoadsRefused() && Load(form)) {
        form.window()->show();
        Accessibility::AnnounceShown(form.window());
    }
}

void Hide(Form& form)
{
    if (Load(form))
        form.window()->hide();
}

void Unload(Form& form)
{
    auto& state = FormsAccess::state(form);
    if (state != Form::State::Loaded)
        return;
    // Set before the handler so that an Unload of the same form from inside it returns at once.
    state = Form::State::Unloading;
    FormsAccess::unload(form);
    auto& forms = loadedForms();
    // The form stays listed while its handler runs, so until here IsLoaded() is true though
    // form.isLoaded() is false.
    forms.erase(std::remove(forms.begin(), forms.end(), &form), forms.end());
    state = Form::State::Unloaded;
    form.window()->hide();
    form.window()->deleteLater();
}

// Returns a copy, which lets UnloadAllAndEnd() loop while Unload() erases from the list itself.
std::vector<Form*> Loaded() { return loadedForms(); }

bool IsLoaded(const Form* form)
{
    const auto& forms = loadedForms();
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

void RefuseNewLoads(bool refuse) { g_refuseLoads = refuse; }

bool LoadsRefused() { return g_refuseLoads || Shutdown::HasEnded(); }

void UnloadAllAndEnd()
{
    if (Shutdown::HasEnded())
        return;
    RefuseNewLoads(true);
    for (Form* form : Loaded()) {
        // A closing handler may have unloaded windows further down the list.
        if (!Shutdown::HasEnded() && IsLoaded(form))
            Unload(*form);
    }
    Shutdown::End(0);
}

} // namespace Forms

#include <QApplication>
#include <QWidget>

#include "AppSetup.h"
#include "Form.h"
#include "StartApplication.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetUpApplication();
    if (!StartApplication())
        return 0;
    const int code = QApplication::exec();
    // Whatever is left after the end is destroyed before the application object.
    for (Form* form : Forms::Loaded())
        delete form->window();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}

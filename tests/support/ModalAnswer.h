#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <functional>

// Runs `answer` on the next modal window as soon as it is up (from inside its
// event loop), the way a user would answer it. Looking stops when `context`
// is destroyed, so a box that never came up leaves nothing behind.
inline void AnswerNextModal(std::function<void(QWidget*)> answer, QObject* context = qApp, int attempts = 200)
{
    QTimer::singleShot(10, context, [answer = std::move(answer), context, attempts]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            answer(modal);
            return;
        }
        if (attempts > 0)
            AnswerNextModal(std::move(answer), context, attempts - 1);
    });
}

// What a message box said, caught while answering it with `button`.
struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool seen = false;
};

inline void AnswerNextBox(SeenBox* seen, QMessageBox::StandardButton button, QObject* context = qApp)
{
    AnswerNextModal([seen, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return;
        seen->seen = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        if (box->defaultButton())
            seen->defaultButton = box->standardButton(box->defaultButton());
        box->button(button) ? box->button(button)->click() : box->done(button);
    }, context);
}

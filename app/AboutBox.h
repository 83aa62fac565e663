#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class AboutBox;
}

// The about box: modal, made anew for every opening.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);
    ~AboutBox() override;

    // Opens a new about box, modal with no owner window, and returns once it is closed.
    static void showModal();

private:
    std::unique_ptr<Ui::AboutBox> ui;
};

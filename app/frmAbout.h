#pragma once

#include <QDialog>
#include <memory>

#include "app/forms/Form.h"

namespace Ui {
class frmAbout;
}

// The about box: modal, made anew for every opening.
class FrmAbout : public QDialog, public Form {
    Q_OBJECT

public:
    explicit FrmAbout(QWidget* parent = nullptr);
    ~FrmAbout() override;

    // Opens a new about box, modal with no owner window, and returns once it is closed.
    static void ShowModal();

public slots:
    void lblHomePage_Click();
    void Label5_Click();
    void cmdOK_Click();

private:
    std::unique_ptr<Ui::frmAbout> ui;
};

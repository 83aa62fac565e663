#pragma once

#include <QMainWindow>
#include <memory>

#include "app/forms/Form.h"

namespace Ui {
class frmMain;
}

// The main window: the invitation to a reading and its preparation sequence.
class FrmMain : public QMainWindow, public Form {
    Q_OBJECT

public:
    // The program's one main window, made when first asked for.
    static FrmMain& instance();
    ~FrmMain() override;

public slots:
    void cmdProceed_Click();
    void cmdExit_Click();
    void mnuExit_Click();

protected:
    void Form_Unload() override;
    void closeEvent(QCloseEvent* event) override;

private:
    FrmMain();
    void applyLook();
    std::unique_ptr<Ui::frmMain> ui;
};

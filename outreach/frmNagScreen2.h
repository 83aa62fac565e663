#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "app/forms/Form.h"

class QKeyEvent;

namespace Ui {
class frmNagScreen2;
}

// The exit screen: the last window the user sees. Closing it ends the program.
class FrmNagScreen2 : public QWidget, public Form {
    Q_OBJECT

public:
    // The program's exit screen, made when first asked for (not loaded until
    // it is shown or hidden).
    static FrmNagScreen2& instance();
    ~FrmNagScreen2() override;

    static QString SupportMessage(int index);

public slots:
    void Check1_Click();
    void lblGoToHome_Click();
    void cmdClose_Click();
    void cmdSubmit_Click();
    // A space typed in an e-mail box is refused; true when the key was taken.
    bool txtEmail_KeyPress(const QKeyEvent* key);
    bool txtFriendEmail_KeyPress(const QKeyEvent* key);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrmNagScreen2();
    void limitBoxes();
    // Has a screen reader read the support message, once per showing.
    void announceMessage();
    QString boxText(QWidget* box) const;
    void setBoxText(QWidget* box, const QString& text);
    // The prompt a text box shows until the user types, or nullptr.
    const char* promptOf(const QObject* box) const;
    void promptGotFocus(QWidget* box);
    void promptLostFocus(QWidget* box);
    void clearPendingPrompt();
    bool refuseSpace(QWidget* box, const QKeyEvent* key);

    std::unique_ptr<Ui::frmNagScreen2> ui;
    std::vector<std::pair<QWidget*, const char*>> m_prompts;
    bool m_messagePending = false;
    // A box whose prompt goes once its focus has been announced.
    QPointer<QWidget> m_promptToClear;
};

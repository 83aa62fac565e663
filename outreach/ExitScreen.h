#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "toolkit/Form.h"

class QKeyEvent;

namespace Ui {
class ExitScreen;
}

// The exit screen: the last window the user sees. Closing it ends the program.
class ExitScreen : public QWidget, public Form {
    Q_OBJECT

public:
    // The program's exit screen, made when first asked for (not loaded until
    // it is shown or hidden).
    static ExitScreen& instance();
    ~ExitScreen() override;

    static QString supportMessage(int index);

public slots:
    // The visit box opens the forum and clears itself again.
    void visitForum();
    void openDownloads();
    void endProgram();
    // Sends the form's referral, or says what keeps it from being sent.
    void referFriend();

protected:
    void loadEvent() override;
    void unloadEvent() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend ExitScreen& Forms::OneWindow<ExitScreen>();
    ExitScreen();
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
    // True when the key was a space, which is refused and said.
    bool refuseSpace(QWidget* box, const QKeyEvent* key);

    std::unique_ptr<Ui::ExitScreen> ui;
    std::vector<std::pair<QWidget*, const char*>> m_prompts;
    bool m_messagePending = false;
    // A box whose prompt goes once its focus has been announced.
    QPointer<QWidget> m_promptToClear;
};

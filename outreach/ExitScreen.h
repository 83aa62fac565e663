#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>


class QKeyEvent;

namespace Ui {
class ExitScreen;
}

// The exit screen: the last window the user sees, made when it is to come
// up. Closing it (its Exit, its title bar) ends the program: closed() says so.
class ExitScreen : public QWidget {
    Q_OBJECT

public:
    ExitScreen();
    ~ExitScreen() override;

    static QString supportMessage(int index);

public slots:
    // The visit box opens the forum and clears itself again.
    void visitForum();
    void openDownloads();
    void endProgram();
    // Sends the form's referral, or says what keeps it from being sent.
    void referFriend();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void limitBoxes();
    // Says that a line box's text was cut at its limit, once for one change.
    void sayLineBoxLimit();
    // Has a screen reader read the support message, once per showing.
    void announceMessage();
    QString boxText(QWidget* box) const;
    void setBoxText(QWidget* box, const QString& text);
    // The prompt a text box shows until the user types, or nullptr.
    const char* promptOf(const QObject* box) const;
    void promptGotFocus(QWidget* box);
    void promptLostFocus(QWidget* box);
    void clearPendingPrompt();
    // True when the key was a space, which is refused and said just after.
    bool refuseSpace(QWidget* box, const QKeyEvent* key);

    std::unique_ptr<Ui::ExitScreen> ui;
    std::vector<std::pair<QWidget*, const char*>> m_prompts;
    bool m_messagePending = false;
    bool m_limitToSay = false;
    bool m_spaceToSay = false;
    // A box whose prompt goes once its focus has been announced.
    QPointer<QWidget> m_promptToClear;
};

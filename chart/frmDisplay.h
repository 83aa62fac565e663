#pragma once

#include <QMainWindow>
#include <memory>
#include <vector>

#include "app/forms/Form.h"

struct Interpretation;
struct Reading;
class BeanGrid;
class QLabel;
namespace Ui {
class frmDisplay;
}

// The chart window: one reading's grid of beans and its interpretation. It is
// made anew for every reading and discarded by Back or by closing. Back and
// About are asked of the window that made it, by signal.
class FrmDisplay : public QMainWindow, public Form {
    Q_OBJECT

public:
    explicit FrmDisplay(QWidget* parent = nullptr);
    ~FrmDisplay() override;

    // Fills the window with one reading; does not show it.
    void ShowReading(const Reading& reading, const Interpretation& interpretation);
    BeanGrid* grid() const;
    // The whole reading as plain text, in the order the window shows it.
    QString readingAsText() const;

signals:
    // Back: whoever made the window returns to its own window, discarding this one.
    void backRequested();
    void aboutRequested();

public slots:
    void cmdBack_Click();
    void mnuFileBack_Click();
    void cmdExit_Click();
    void mnuExit_Click();
    void mnuAbout_Click();
    void Label1_Click();

protected:
    void Form_Unload() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLook();
    void copyReading();
    void makeReadingWalkable();
    // Square k as read out and copied: "1. Eye: 3 beans. Air in Eye. ...".
    QString squareText(int square) const;
    std::unique_ptr<Ui::frmDisplay> ui;
    // Row codes and squares in reading order, as Tab and the arrows walk them.
    std::vector<QLabel*> m_readingOrder;
};

#pragma once

#include <QLabel>

// A label that acts like a link: a single left click (press and release over
// the label) emits clicked(), and so do Enter and Space when it has the
// keyboard focus (it takes the focus by Tab). Assistive technology sees it as
// a link that can be pressed.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pressed = false;
};

// Lets screen readers activate link labels; called once at start-up.
void InstallLinkLabelAccessibility();

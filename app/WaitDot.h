#pragma once

#include <QWidget>

// One of the small round dots that follow "Please Wait".
class WaitDot : public QWidget {
public:
    explicit WaitDot(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

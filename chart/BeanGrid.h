#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QPainter;

// One square of the grid: a box with up to four beans above its caption.
// Beans are shown in the order upper right, upper left, lower right, lower left.
class BeanPile : public QWidget {
    Q_OBJECT

public:
    BeanPile(int square, QWidget* parent);

    int square() const { return m_square; }
    // Shows beans 0 to count - 1 and hides the others.
    void showBeans(int count);
    bool isBeanVisible(int bean) const { return m_visible[std::size_t(bean)]; }
    int visibleBeans() const;
    QLabel* caption() const { return m_caption; }
    // The bean's rectangle in the pile, in device-independent pixels.
    static QRectF beanRect(int bean);
    // Draws the box and its beans, in the pile's own coordinates.
    void paintBox(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateAccessibleName();

    int m_square;
    std::array<bool, 4> m_visible{};
    QLabel* m_caption;
};

// The Kumalak grid: nine piles drawn from right to left, square 1 at the top
// right and square 9 at the bottom left.
class BeanGrid : public QWidget {
    Q_OBJECT

public:
    explicit BeanGrid(QWidget* parent = nullptr);

    // Pile of square k (1 to 9).
    BeanPile* pile(int square) const { return m_piles[std::size_t(square - 1)]; }
    // Draws the grid as it is on screen, in its own coordinates (its
    // device-independent pixels), on any device: boxes and beans as
    // vectors, captions as text.
    void paint(QPainter& painter) const;

private:
    std::array<BeanPile*, 9> m_piles{};
};

/*
 * Draws the nine boxes of beans, on screen and on any other painter. BeanGrid creates the piles as
 * its children and places them; each pile keeps one visibility flag per bean, and its painting and
 * accessible name are both worked out from those flags. A pile's paintEvent and BeanGrid::paint
 * share paintBox, so the two drawings can't drift apart. The caption is a child label that paints
 * itself on screen, so BeanGrid::paint has to draw it separately.
 */
#include "chart/BeanGrid.h"

#include <QLabel>
#include <QPainter>

#include "toolkit/WindowLook.h"
#include "engine/Interpretation.h"

namespace {

// Sizes in device-independent pixels.
constexpr int kPileSize = 69;     // a square's box
constexpr double kBean = 17.0;    // a bean
// Bean positions inside a box: upper right, upper left, lower right, lower left.
constexpr QPointF kBeanAt[4] = {{35.0, 8.0}, {11.0, 8.0}, {35.0, 32.0}, {11.0, 32.0}};

const QColor kBox(250, 246, 232);
const QColor kBoxBorder(120, 100, 70);
const QColor kBeanFill(111, 62, 34);
const QColor kBeanEdge(70, 38, 20);
const QColor kBeanShine(176, 118, 76);

} // namespace

BeanPile::BeanPile(int square, QWidget* parent)
    : QWidget(parent), m_square(square), m_caption(new QLabel(this))
{
    setObjectName(QStringLiteral("picPile%1").arg(square - 1));
    setFixedSize(kPileSize, kPileSize);
    m_caption->setObjectName(QStringLiteral("Label%1").arg(square + 5));
    m_caption->setText(QString::fromStdString(SquareCaption(square)));
    m_caption->setGeometry(13, 48, kPileSize - 15, 16);
    WindowLook::SetLook(m_caption, {8.25, true, false, QColor(60, 45, 25), {}});
    m_caption->setAccessibleName(m_caption->text());
    updateAccessibleName();
}

// The bean indexes kBeanAt directly, so it must be 0 to 3.
QRectF BeanPile::beanRect(int bean) { return {kBeanAt[bean], QSizeF(kBean, kBean)}; }

void BeanPile::showBeans(int count)
{
    // A count of 3 leaves only the lower left bean hidden; zero or less hides all four, and more
    // than 4 shows four.
    for (int i = 0; i < 4; ++i)
        m_visible[std::size_t(i)] = i < count;
    // The name counts the flags, so it is renewed only after they are set.
    updateAccessibleName();
    update();
}

int BeanPile::visibleBeans() const
{
    int n = 0;
    for (bool v : m_visible)
        n += v;
    return n;
}

void BeanPile::updateAccessibleName()
{
    const int n = visibleBeans();
    const QString caption = QString::fromStdString(SquareCaption(m_square));
    setAccessibleName(n == 0 ? caption + QStringLiteral(": no beans")
                             : n == 1 ? caption + QStringLiteral(": 1 bean")
                                      : caption + QStringLiteral(": %1 beans").arg(n));
}

void BeanPile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintBox(p);
}

void BeanPile::paintBox(QPainter& p) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBoxBorder, 1.0));
    p.setBrush(kBox);
    // A pen 1 wide straddles its path: in a box of 69 the path runs from 0.5 to 68.5, so the
    // border fills the outermost pixels and isn't clipped.
    p.drawRect(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
    for (int i = 0; i < 4; ++i) {
        if (!m_visible[std::size_t(i)])
            continue;
        const QRectF r = beanRect(i).adjusted(0.5, 0.5, -0.5, -0.5);
        // The highlight sits up and to the left of the bean's centre; the radius is 16 * 0.7 =
        // 11.2.
        QRadialGradient shade(r.center() - QPointF(2.5, 2.5), r.width() * 0.7);
        shade.setColorAt(0.0, kBeanShine);
        shade.setColorAt(1.0, kBeanFill);
        p.setPen(QPen(kBeanEdge, 1.0));
        p.setBrush(shade);
        p.drawEllipse(r);
    }
    p.restore();
}

void BeanGrid::paint(QPainter& painter) const
{
    for (const BeanPile* pile : m_piles) {
        painter.save();
        painter.translate(pile->pos());
        pile->paintBox(painter);
        // The caption in its own font and colour, sized in the grid's
        // pixels whatever the device's resolution, so that it scales with
        // the boxes.
        const QLabel* caption = pile->caption();
        QFont font = caption->font();
        // Points become pixels at the grid's own resolution: 8.25 points at 96 dpi give 11 pixels.
        font.setPixelSize(qRound(font.pointSizeF() * logicalDpiY() / 72.0));
        font.setStyleStrategy(QFont::PreferNoShaping);
        painter.setFont(font);
        painter.setPen(caption->palette().color(QPalette::WindowText));
        // The label's geometry is relative to its pile, which the translation above has made the
        // origin.
        painter.drawText(caption->geometry(), int(caption->alignment()), caption->text());
        painter.restore();
    }
}

BeanGrid::BeanGrid(QWidget* parent) : QWidget(parent)
{
    setFixedSize(3 * kPileSize + 2, 3 * kPileSize + 2);
    for (int square = 1; square <= 9; ++square) {
        auto* pile = new BeanPile(square, this);
        const int row = (square - 1) / 3;
        const int columnFromRight = (square - 1) % 3;
        // Square 6 has row 1 and columnFromRight 2, so it goes to x = 1, y = 70, at the left edge.
        pile->move(1 + (2 - columnFromRight) * kPileSize, 1 + row * kPileSize);
        m_piles[std::size_t(square - 1)] = pile;
    }
}

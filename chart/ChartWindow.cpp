#include "chart/ChartWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmapCache>
#include <QShortcut>
#include <algorithm>

#include "chart/BeanGrid.h"
#include "chart/ReadingKeeper.h"
#include "chart/ReadingSheet.h"
#include "engine/Interpretation.h"
#include "engine/Reading.h"
#include "links/BannerStrip.h"
#include "links/Pages.h"
#include "links/WebMenu.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Caption.h"
#include "toolkit/ShellColours.h"
#include "toolkit/WindowLook.h"
#include "ui_ChartWindow.h"

namespace {

// Line by line, top to bottom, the square each row frame describes.
struct Line {
    QLabel* Ui::ChartWindow::*title;
    QLabel* Ui::ChartWindow::*description;
    int square;
};

constexpr Line kLines[9] = {
    {&Ui::ChartWindow::pastTopElementLabel, &Ui::ChartWindow::pastTopDescriptionLabel, 3},
    {&Ui::ChartWindow::pastMiddleElementLabel, &Ui::ChartWindow::pastMiddleDescriptionLabel, 2},
    {&Ui::ChartWindow::pastBottomElementLabel, &Ui::ChartWindow::pastBottomDescriptionLabel, 1},
    {&Ui::ChartWindow::presentTopElementLabel, &Ui::ChartWindow::presentTopDescriptionLabel, 6},
    {&Ui::ChartWindow::presentMiddleElementLabel, &Ui::ChartWindow::presentMiddleDescriptionLabel, 5},
    {&Ui::ChartWindow::presentBottomElementLabel, &Ui::ChartWindow::presentBottomDescriptionLabel, 4},
    {&Ui::ChartWindow::futureTopElementLabel, &Ui::ChartWindow::futureTopDescriptionLabel, 9},
    {&Ui::ChartWindow::futureMiddleElementLabel, &Ui::ChartWindow::futureMiddleDescriptionLabel, 8},
    {&Ui::ChartWindow::futureBottomElementLabel, &Ui::ChartWindow::futureBottomDescriptionLabel, 7},
};

// The line that describes square k, by its number in the design's list.
const Line& lineOf(int square)
{
    for (const Line& line : kLines) {
        if (line.square == square)
            return line;
    }
    return kLines[0];
}

QString beansText(int count)
{
    return count == 1 ? QStringLiteral("1 bean") : QStringLiteral("%1 beans").arg(count);
}

} // namespace

ChartWindow::ChartWindow(QWidget* parent) : QMainWindow(parent), ui(new Ui::ChartWindow)
{
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    setWindowTitle(ProgramCaption());
    applyLook();
    // A new chart always shows the fully-branded offer.
    BannerStrip{ui->topBanner, ui->forumBanner, ui->bottomBanner, ui->coBrandBanner, ui->fullBrandBanner}.setUp();
    WindowLook::Apply(this, ui->centralwidget, QSize(776, 570));

    // Back first (the Tab order is in the design).
    ui->backButton->setFocus();

    connect(ui->backButton, &QPushButton::clicked, this, &ChartWindow::goBack);
    connect(ui->backAction, &QAction::triggered, this, &ChartWindow::goBack);
    connect(ui->exitButton, &QPushButton::clicked, this, &ChartWindow::closeChart);
    connect(ui->exitAction, &QAction::triggered, this, &ChartWindow::closeChart);
    connect(ui->aboutAction, &QAction::triggered, this, &ChartWindow::aboutRequested);
    connect(ui->horsemanLink, &LinkLabel::clicked, this, [] { OpenPage(Page::FullBrand); });
    WebMenu{ui->onlineHelpAction, ui->visitUsAction, ui->checkForUpdateAction, ui->donateAction,
            ui->makeMoneyAction}
        .connect();
    ui->specialCombinationText->installEventFilter(this);
    makeReadingWalkable();
    makeReadingMenu();
}

void ChartWindow::makeReadingMenu()
{
    // The commands that keep a reading; their keys work wherever the focus
    // is in the window, and they are on the chart's own menu.
    m_keeper = new ReadingKeeper(this, ui->beanGrid, [this] { return readingSheet(); });
    // Copy in the special combinations copies what is selected there.
    m_keeper->setTextBox(ui->specialCombinationText);
    // A right click in the special combinations opens the same menu, their
    // own text commands added.
    ui->specialCombinationText->setContextMenuPolicy(Qt::NoContextMenu);
    // The keys that open a context menu: the Menu key wherever the window
    // system does not turn it into a context-menu request itself, and
    // Shift+F10.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* opener = new QShortcut(keys, this);
        connect(opener, &QShortcut::activated, this, [this] { openReadingMenu(); });
    }
}

void ChartWindow::makeReadingWalkable()
{
    // A screen reader says what the window holds as it comes up; the
    // caption stays the design's.
    setAccessibleName(QStringLiteral("Your Kumalak Reading, ") + windowTitle());
    // Each row's code, then its squares in the code's order, which is the
    // screen's (the highest at the top), can be reached with Tab and the
    // arrow keys, between Exit and the special combinations; each says all
    // there is to it. The drawing stays as it is.
    QLabel* const codes[3] = {ui->pastCodeLabel, ui->presentCodeLabel, ui->futureCodeLabel};
    for (int row = 0; row < 3; ++row) {
        m_readingOrder.push_back(codes[row]);
        for (const int square : RowSquares(row))
            m_readingOrder.push_back(ui.get()->*lineOf(square).title);
    }
    // Each square's meaning is in its name: its own label is not read again.
    for (const Line& line : kLines)
        Accessibility::CarriedElsewhere(ui.get()->*line.description);
    QWidget* previous = ui->exitButton;
    for (QLabel* item : m_readingOrder) {
        item->setFocusPolicy(Qt::TabFocus);
        item->installEventFilter(this);
        setTabOrder(previous, item);
        previous = item;
    }
    setTabOrder(previous, ui->specialCombinationText);
    // The special combinations are read line by line, with a caret.
    ui->specialCombinationText->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
}

ChartWindow::~ChartWindow()
{
    // The style keeps pictures of what it drew, keyed by the palettes they
    // were drawn with; every chart's palettes are its own, so its pictures
    // can never be drawn again once it is gone. Left in, each reading would
    // add its own until the cache's limit.
    QPixmapCache::clear();
}

void ChartWindow::applyLook()
{
    using namespace ShellColours;
    // The group boxes first: what they set, their contents take unless they set their own.
    WindowLook::SetLooks({
        {ui->centralwidget, {8.25, false, false, {}, Cream}},
        {ui->interpretationBox, {8.25, true, false, Pine, {}}},
        {ui->pastBox, {8.25, true, false, Pine, {}}},
        {ui->presentBox, {8.25, true, false, Pine, {}}},
        {ui->futureBox, {8.25, true, false, Pine, {}}},
        {ui->chartBox, {8.25, true, false, Pine, {}}},
        {ui->horsemanLink, {8.25, true, false, Forest, {}}},
        {ui->pastCodeLabel, {9.75, true, false, Forest, {}}},
        {ui->presentCodeLabel, {9.75, true, false, Forest, {}}},
        {ui->futureCodeLabel, {9.75, true, false, Forest, {}}},
        {ui->pastRowNote, {8.25, false, false, Ink, {}}},
        {ui->presentRowNote, {8.25, false, false, Ink, {}}},
        {ui->futureRowNote, {8.25, false, false, Ink, {}}},
        {ui->squaresNote, {8.25, false, false, Ink, {}}},
        {ui->specialCombinationLabel, {8.25, true, false, Pine, {}}},
        {ui->specialCombinationText, {8.25, false, false, Ink, Qt::white}},
        {ui->backButton, {8.25, true, false, {}, {}}},
        {ui->exitButton, {8.25, true, false, {}, {}}},
    });
    for (const Line& line : kLines) {
        WindowLook::SetLook(ui.get()->*line.title, {8.25, true, false, Night, {}});
        WindowLook::SetLook(ui.get()->*line.description, {8.25, false, false, Ink, {}});
    }
}

BeanGrid* ChartWindow::grid() const { return ui->beanGrid; }

void ChartWindow::showReading(const Reading& reading, const Interpretation& interpretation,
                              const QDateTime& castAt)
{
    m_castAt = castAt;
    for (int square = 1; square <= 9; ++square)
        ui->beanGrid->pile(square)->showBeans(reading.counts[std::size_t(square - 1)]);

    ui->pastCodeLabel->setText(QString::fromStdString(interpretation.rowCodes[0]));
    ui->presentCodeLabel->setText(QString::fromStdString(interpretation.rowCodes[1]));
    ui->futureCodeLabel->setText(QString::fromStdString(interpretation.rowCodes[2]));

    for (const Line& line : kLines) {
        const auto k = std::size_t(line.square - 1);
        (ui.get()->*line.title)->setText(QString::fromStdString(interpretation.titles[k]));
        (ui.get()->*line.description)->setText(QString::fromStdString(interpretation.descriptions[k]));
    }

    ui->specialCombinationText->setPlainText(QString::fromStdString(interpretation.condition));

    const QGroupBox* rows[3] = {ui->pastBox, ui->presentBox, ui->futureBox};
    const QLabel* codes[3] = {ui->pastCodeLabel, ui->presentCodeLabel, ui->futureCodeLabel};
    for (int row = 0; row < 3; ++row)
        const_cast<QLabel*>(codes[row])->setAccessibleName(rows[row]->title() + QStringLiteral(", ") + codes[row]->text());
    for (int square = 1; square <= 9; ++square)
        (ui.get()->*lineOf(square).title)->setAccessibleName(squareText(square));
}

QString ChartWindow::squareText(int square) const
{
    const Line& line = lineOf(square);
    return QString::fromStdString(SquareCaption(square)) + QStringLiteral(": ") +
           beansText(ui->beanGrid->pile(square)->visibleBeans()) + QStringLiteral(". ") +
           (ui.get()->*line.title)->text() + QStringLiteral(". ") + (ui.get()->*line.description)->text();
}

void ChartWindow::closeChart() { close(); }

void ChartWindow::goBack()
{
    if (m_leavingByBack)
        return;
    m_leavingByBack = true;
    emit backRequested();
    close();
}

void ChartWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!m_leavingByBack)
        emit closed();
}

QString ChartWindow::readingAsText() const { return ReadingText(readingSheet()); }

ReadingSheet ChartWindow::readingSheet() const
{
    ReadingSheet sheet;
    sheet.caption = ui->interpretationBox->title();
    sheet.castAt = CastAtText(m_castAt);
    sheet.chartTitle = ui->chartBox->title();
    sheet.chartNotes = {ui->pastRowNote->text(), ui->presentRowNote->text(), ui->futureRowNote->text(),
                        ui->squaresNote->text()};
    // The same walk as the keyboard's: each row's code, then its squares in
    // the code's order.
    const QGroupBox* rows[3] = {ui->pastBox, ui->presentBox, ui->futureBox};
    const QLabel* codes[3] = {ui->pastCodeLabel, ui->presentCodeLabel, ui->futureCodeLabel};
    for (int row = 0; row < 3; ++row) {
        ReadingSheet::Row& kept = sheet.rows[std::size_t(row)];
        kept.title = rows[row]->title();
        kept.code = codes[row]->text();
        for (const int square : RowSquares(row))
            kept.squares << squareText(square);
    }
    sheet.combinationsTitle = ui->specialCombinationLabel->text();
    QString condition = ui->specialCombinationText->toPlainText();
    condition.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    sheet.combinations = condition.trimmed();
    sheet.footer = ProgramCaption();
    sheet.fileName = ReadingFileName(m_castAt);
    return sheet;
}

void ChartWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        openReadingMenu();
    else
        openReadingMenu(event->globalPos(), false);
    event->accept();
}

void ChartWindow::openReadingMenu(const QPoint& globalPos, bool atFocus)
{
    // One menu at a time: the Menu key can come both as a key and as the
    // window system's request.
    if (m_openMenu && m_openMenu->isVisible())
        return;
    QPlainTextEdit* condition = ui->specialCombinationText;
    QWidget* focus = focusWidget();
    const bool focusShown = focus && focus->isVisible();
    QPoint at = globalPos;
    if (atFocus) {
        QWidget* owner = focusShown ? focus : this;
        const QRect place = owner->rect();
        at = owner->mapToGlobal(QPoint(place.left() + 8, place.top() + std::min(place.height(), 24)));
    }
    const bool inCondition = atFocus ? focus == condition : condition->rect().contains(condition->mapFromGlobal(at));
    QMenu* menu = nullptr;
    if (inCondition) {
        // Its own text commands (copy what is selected, select all) first.
        menu = condition->createStandardContextMenu(condition->viewport()->mapFromGlobal(at));
        menu->setParent(this, menu->windowFlags());
        menu->addSeparator();
    } else {
        menu = new QMenu(this);
    }
    menu->setObjectName(QStringLiteral("readingMenu"));
    menu->setAccessibleName(QStringLiteral("Reading"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_keeper->addCommandsTo(menu);
    m_openMenu = menu;
    menu->popup(at);
}

bool ChartWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto item = std::find(m_readingOrder.begin(), m_readingOrder.end(), watched);
    if (item != m_readingOrder.end()) {
        QLabel* label = *item;
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The item with the focus is boxed, so that it shows.
            label->setFrameShape(event->type() == QEvent::FocusIn ? QFrame::Box : QFrame::NoFrame);
            break;
        case QEvent::KeyPress: {
            // Up and Left go back one item, Down and Right on one, and stop
            // at either end.
            const int key = static_cast<QKeyEvent*>(event)->key();
            const auto index = item - m_readingOrder.begin();
            qsizetype next = -1;
            if (key == Qt::Key_Down || key == Qt::Key_Right)
                next = index + 1;
            else if (key == Qt::Key_Up || key == Qt::Key_Left)
                next = index - 1;
            else
                break;
            if (next >= 0 && next < qsizetype(m_readingOrder.size()))
                m_readingOrder[std::size_t(next)]->setFocus(Qt::TabFocusReason);
            return true;
        }
        default:
            break;
        }
    }
    // In the condition box Copy copies the selection as usual; with nothing
    // selected there it copies the whole reading, as everywhere else.
    if (watched == ui->specialCombinationText && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
        !ui->specialCombinationText->textCursor().hasSelection()) {
        m_keeper->copy();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

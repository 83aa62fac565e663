#include "chart/frmDisplay.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmapCache>
#include <QShortcut>
#include <algorithm>

#include "app/forms/Accessibility.h"
#include "chart/BeanGrid.h"
#include "engine/Interpretation.h"
#include "engine/Reading.h"
#include "links/WebCommands.h"
#include "links/LinkCaptions.h"
#include "app/forms/WindowLook.h"
#include "outreach/frmNagScreen2.h"
#include "links/modHelpLinks.h"
#include "ui_frmDisplay.h"

namespace {

// Line by line, top to bottom, the square each row frame describes.
struct Line {
    QLabel* Ui::frmDisplay::*title;
    QLabel* Ui::frmDisplay::*description;
    int square;
};

constexpr Line kLines[9] = {
    {&Ui::frmDisplay::lblFirstCount, &Ui::frmDisplay::lblFirstCountDesc, 3},
    {&Ui::frmDisplay::lblSecondCount, &Ui::frmDisplay::lblSecondCountDesc, 2},
    {&Ui::frmDisplay::lblThirdCount, &Ui::frmDisplay::lblThirdCountDesc, 1},
    {&Ui::frmDisplay::lblFourthCount, &Ui::frmDisplay::lblFourthCountDesc, 6},
    {&Ui::frmDisplay::lblFifthCount, &Ui::frmDisplay::lblFifthCountDesc, 5},
    {&Ui::frmDisplay::lblSixthCount, &Ui::frmDisplay::lblSixthCountDesc, 4},
    {&Ui::frmDisplay::lblSeventhCount, &Ui::frmDisplay::lblSeventhCountDesc, 9},
    {&Ui::frmDisplay::lblEighthCount, &Ui::frmDisplay::lblEighthCountDesc, 8},
    {&Ui::frmDisplay::lblNinethCount, &Ui::frmDisplay::lblNinethCountDesc, 7},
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

FrmDisplay::FrmDisplay(QWidget* parent) : QMainWindow(parent), Form(this), ui(new Ui::frmDisplay)
{
    ui->setupUi(this);
    applyLook();
    WindowLook::Apply(this, ui->centralwidget, QSize(776, 570));
    LinkCaptions::SetForumBoard(ui->Label61);
    // A new chart always shows the fully-branded offer.
    ui->lblFullBrand->raise();
    ui->lblCobrand->hide();

    // Back first (the Tab order is in the design).
    ui->cmdBack->setFocus();

    connect(ui->cmdBack, &QPushButton::clicked, this, &FrmDisplay::cmdBack_Click);
    connect(ui->mnuFileBack, &QAction::triggered, this, &FrmDisplay::mnuFileBack_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &FrmDisplay::cmdExit_Click);
    connect(ui->mnuExit, &QAction::triggered, this, &FrmDisplay::mnuExit_Click);
    connect(ui->mnuAbout, &QAction::triggered, this, &FrmDisplay::mnuAbout_Click);
    connect(ui->Label1, &LinkLabel::clicked, this, &FrmDisplay::Label1_Click);
    WebCommands::Connect(this, {ui->mnuOnline, ui->mnuVisit, ui->mnuUpdate, ui->mnuDonate,
                                ui->mnuMakeMoneyOnline, ui->Label61, ui->lblCobrand, ui->lblFullBrand});
    ui->txtConditionDesc->installEventFilter(this);
    makeReadingWalkable();
}

void FrmDisplay::makeReadingWalkable()
{
    // A screen reader says what the window holds as it comes up; the
    // caption stays the design's.
    setAccessibleName(QStringLiteral("Your Kumalak Reading, ") + windowTitle());
    // Each row's code, then its squares in square order, can be reached with
    // Tab and the arrow keys, between Exit and the special combinations; each
    // says all there is to it. The drawing stays as it is.
    QLabel* const codes[3] = {ui->lblPastNumber, ui->lblPresentNumber, ui->lblFutureNumber};
    for (int row = 0; row < 3; ++row) {
        m_readingOrder.push_back(codes[row]);
        for (int square = row * 3 + 1; square <= row * 3 + 3; ++square)
            m_readingOrder.push_back(ui.get()->*lineOf(square).title);
    }
    QWidget* previous = ui->cmdExit;
    for (QLabel* item : m_readingOrder) {
        item->setFocusPolicy(Qt::TabFocus);
        item->installEventFilter(this);
        setTabOrder(previous, item);
        previous = item;
    }
    setTabOrder(previous, ui->txtConditionDesc);
    // Copy copies the whole reading wherever the focus is (in the special
    // combinations, a selection is copied as it is).
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, [this] {
        if (ui->txtConditionDesc->hasFocus() && ui->txtConditionDesc->textCursor().hasSelection())
            ui->txtConditionDesc->copy();
        else
            copyReading();
    });
    // The special combinations are read line by line, with a caret.
    ui->txtConditionDesc->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
}

FrmDisplay::~FrmDisplay()
{
    // The style keeps pictures of what it drew, keyed by the palettes they
    // were drawn with; every chart's palettes are its own, so its pictures
    // can never be drawn again once it is gone. Left in, each reading would
    // add its own until the cache's limit.
    QPixmapCache::clear();
}

void FrmDisplay::applyLook()
{
    const QColor night(22, 37, 27), forest(28, 68, 53), cream(247, 243, 232);
    const QColor ink(40, 40, 40), pine(22, 60, 40), straw(255, 240, 200);
    // The group boxes first: what they set, their contents take unless they set their own.
    WindowLook::SetLooks({
        {ui->centralwidget, {8.25, false, false, {}, cream}},
        {ui->Frame1, {8.25, true, false, pine, {}}},
        {ui->fraPast, {8.25, true, false, pine, {}}},
        {ui->fraPresent, {8.25, true, false, pine, {}}},
        {ui->fraFuture, {8.25, true, false, pine, {}}},
        {ui->Frame2, {8.25, true, false, pine, {}}},
        {ui->Frame6, {8.25, false, false, {}, night}},
        {ui->Frame5, {8.25, false, false, {}, night}},
        {ui->Label61, {8.25, true, false, straw, {}}},
        {ui->lblCobrand, {8.25, true, true, Qt::white, night}},
        {ui->lblFullBrand, {8.25, true, true, Qt::white, night}},
        {ui->Label1, {8.25, true, false, forest, {}}},
        {ui->lblPastNumber, {9.75, true, false, forest, {}}},
        {ui->lblPresentNumber, {9.75, true, false, forest, {}}},
        {ui->lblFutureNumber, {9.75, true, false, forest, {}}},
        {ui->lblExplain1, {8.25, false, false, ink, {}}},
        {ui->lblExplain2, {8.25, false, false, ink, {}}},
        {ui->lblExplain3, {8.25, false, false, ink, {}}},
        {ui->lblExplain4, {8.25, false, false, ink, {}}},
        {ui->lblSpecialCombination, {8.25, true, false, pine, {}}},
        {ui->txtConditionDesc, {8.25, false, false, ink, Qt::white}},
        {ui->cmdBack, {8.25, true, false, {}, {}}},
        {ui->cmdExit, {8.25, true, false, {}, {}}},
    });
    for (const Line& line : kLines) {
        WindowLook::SetLook(ui.get()->*line.title, {8.25, true, false, night, {}});
        WindowLook::SetLook(ui.get()->*line.description, {8.25, false, false, ink, {}});
    }
}

BeanGrid* FrmDisplay::grid() const { return ui->Picture1; }

void FrmDisplay::ShowReading(const Reading& reading, const Interpretation& interpretation)
{
    for (int square = 1; square <= 9; ++square)
        ui->Picture1->pile(square)->showBeans(reading.counts[std::size_t(square - 1)]);

    ui->lblPastNumber->setText(QString::fromStdString(interpretation.rowCodes[0]));
    ui->lblPresentNumber->setText(QString::fromStdString(interpretation.rowCodes[1]));
    ui->lblFutureNumber->setText(QString::fromStdString(interpretation.rowCodes[2]));

    for (const Line& line : kLines) {
        const auto k = std::size_t(line.square - 1);
        (ui.get()->*line.title)->setText(QString::fromStdString(interpretation.titles[k]));
        (ui.get()->*line.description)->setText(QString::fromStdString(interpretation.descriptions[k]));
    }

    ui->txtConditionDesc->setPlainText(QString::fromStdString(interpretation.condition));

    const QGroupBox* rows[3] = {ui->fraPast, ui->fraPresent, ui->fraFuture};
    const QLabel* codes[3] = {ui->lblPastNumber, ui->lblPresentNumber, ui->lblFutureNumber};
    for (int row = 0; row < 3; ++row)
        const_cast<QLabel*>(codes[row])->setAccessibleName(rows[row]->title() + QStringLiteral(", ") + codes[row]->text());
    for (int square = 1; square <= 9; ++square)
        (ui.get()->*lineOf(square).title)->setAccessibleName(squareText(square));
}

QString FrmDisplay::squareText(int square) const
{
    const Line& line = lineOf(square);
    return QString::fromStdString(SquareCaption(square)) + QStringLiteral(": ") +
           beansText(ui->Picture1->pile(square)->visibleBeans()) + QStringLiteral(". ") +
           (ui.get()->*line.title)->text() + QStringLiteral(". ") + (ui.get()->*line.description)->text();
}

void FrmDisplay::cmdBack_Click() { emit backRequested(); }

void FrmDisplay::mnuFileBack_Click() { cmdBack_Click(); }

void FrmDisplay::cmdExit_Click() { Forms::Unload(*this); }

void FrmDisplay::mnuExit_Click() { cmdExit_Click(); }

void FrmDisplay::mnuAbout_Click() { emit aboutRequested(); }

void FrmDisplay::Label1_Click() { modHelp::OpenFullBrandPage(); }

void FrmDisplay::Form_Unload() { Forms::Show(FrmNagScreen2::instance()); }

void FrmDisplay::closeEvent(QCloseEvent* event) { closeFromTitleBar(event); }

QString FrmDisplay::readingAsText() const
{
    QStringList lines{ui->Frame1->title(), QString()};
    const QGroupBox* rows[3] = {ui->fraPast, ui->fraPresent, ui->fraFuture};
    const QLabel* codes[3] = {ui->lblPastNumber, ui->lblPresentNumber, ui->lblFutureNumber};
    for (int row = 0; row < 3; ++row) {
        lines << rows[row]->title() + QStringLiteral(": ") + codes[row]->text();
        for (int square = row * 3 + 1; square <= row * 3 + 3; ++square)
            lines << squareText(square);
        lines << QString();
    }
    lines << ui->lblSpecialCombination->text();
    QString condition = ui->txtConditionDesc->toPlainText();
    condition.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines << condition.trimmed();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void FrmDisplay::copyReading()
{
    QGuiApplication::clipboard()->setText(readingAsText());
    Accessibility::Announce(this, QStringLiteral("The reading is copied"));
}

void FrmDisplay::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyReading();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool FrmDisplay::eventFilter(QObject* watched, QEvent* event)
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
    if (watched == ui->txtConditionDesc && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
        !ui->txtConditionDesc->textCursor().hasSelection()) {
        copyReading();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

#include "outreach/ExitScreen.h"

#include <QCloseEvent>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

#include "config/SiteSettings.h"
#include "engine/RandomSource.h"
#include "links/LinkCaptions.h"
#include "links/Pages.h"
#include "outreach/LimitedTextLayout.h"
#include "outreach/core/Referral.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Caption.h"
#include "toolkit/MsgBox.h"
#include "toolkit/WindowLook.h"
#include "ui_ExitScreen.h"

namespace {

// A character as the user sees it may take several UTF-16 units: room for
// the one that crosses the limit, which the cut then takes off whole.
constexpr int kRoomForOneCharacter = 32;

// Focus that moves between controls, as opposed to the window losing or
// regaining activation (a message box coming up, another program in front).
bool movesBetweenControls(const QFocusEvent* event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

// A screen reader announces the exit screen as the window it is, not as a
// part of some other window.
QAccessibleInterface* exitScreenAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("ExitScreen") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

ExitScreen::ExitScreen() : QWidget(nullptr), ui(new Ui::ExitScreen)
{
    setAttribute(Qt::WA_DeleteOnClose);
    static const bool accessible = (QAccessible::installFactory(exitScreenAccessible), true);
    (void)accessible;
    ui->setupUi(this);
    setWindowTitle(ProgramCaption());
    ui->versionLabel->setText(ProgramCaption());
    limitBoxes();
    const QColor navy(0, 0, 128);
    WindowLook::SetLooks({
        {this, {8.25, false, false, Qt::black, Qt::white}},
        {ui->versionLabel, {18, false, false, Qt::black, {}}},
        {ui->messageLabel, {9.75, true, false, Qt::black, {}}},
        {ui->visitForumBox, {14.25, false, false, QColor(0, 0, 192), {}}},
        {ui->referralBox, {9.75, true, false, Qt::white, navy}},
        {ui->downloadBox, {9.75, true, false, Qt::white, navy}},
        {ui->downloadLabel, {9, false, false, Qt::white, {}}},
        {ui->downloadLink, {9, true, true, QColor(255, 255, 0), {}}},
        {ui->nameEdit, {8.25, false, false, Qt::black, Qt::white}},
        {ui->emailEdit, {8.25, false, false, Qt::black, Qt::white}},
        {ui->friendNameEdit, {8.25, false, false, Qt::black, Qt::white}},
        {ui->friendEmailEdit, {8.25, false, false, Qt::black, Qt::white}},
        {ui->messageEdit, {8.25, false, false, Qt::black, Qt::white}},
        {ui->referButton, {8.25, true, false, Qt::black, {}}},
        {ui->exitButton, {8.25, false, false, Qt::black, {}}},
    });
    WindowLook::ApplyFixed(this, QSize(741, 315));
    ui->iconLabel->setPixmap(WindowLook::ProgramPicture(this, 36));
    LinkCaptions::SetVisitForum(ui->visitForumBox);
    WindowLook::FitTextWidth(ui->downloadLink);
    // The design's Tab order leaves the link out, so a keyboard could never
    // reach it: it comes last, after the message box.
    setTabOrder(ui->messageEdit, ui->downloadLink);
    WindowLook::FitTextWidth(ui->visitForumBox, 24);
    setBoxText(ui->messageEdit, QStringLiteral("Your Message\r\n"));

    connect(ui->visitForumBox, &QCheckBox::toggled, this, &ExitScreen::visitForum);
    connect(ui->downloadLink, &LinkLabel::clicked, this, &ExitScreen::openDownloads);
    connect(ui->exitButton, &QPushButton::clicked, this, &ExitScreen::endProgram);
    connect(ui->referButton, &QPushButton::clicked, this, &ExitScreen::referFriend);
    m_prompts = {{ui->nameEdit, "Your Name"},
                 {ui->emailEdit, "Your Email Address"},
                 {ui->friendNameEdit, "Friend's Name"},
                 {ui->friendEmailEdit, "Friend's Email Address"},
                 {ui->messageEdit, "Your Message"}};
    for (const auto& [box, prompt] : m_prompts)
        box->installEventFilter(this);

    SharedRandom& random = ProgramRandom();
    random.seedFromClock();
    ui->messageLabel->setText(supportMessage(bucketOf(random.next(), 4)));
    // Above the windows of other programs, without taking the focus from them.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    ui->exitButton->setFocus();
}

void ExitScreen::limitBoxes()
{
    // Every box takes only as much as a referral can carry, so that no paste
    // holds the window up and every referral can be delivered. What is cut
    // off is said, after the paste or the key that met the limit.
    // Qt's own limit of a line box cuts between UTF-16 units and says nothing
    // when the text comes through the accessibility interface (dictation, a
    // screen reader's editing): it is only kept, a little above the limit, so
    // that a huge paste is never laid out. The cut itself is made here, after
    // every change however it came, between whole characters.
    for (QLineEdit* box : {ui->nameEdit, ui->emailEdit, ui->friendNameEdit, ui->friendEmailEdit}) {
        box->setMaxLength(Referral::kLineBoxLimit + kRoomForOneCharacter);
        connect(box, &QLineEdit::inputRejected, this, &ExitScreen::sayLineBoxLimit);
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString& text) {
            if (text.size() <= Referral::kLineBoxLimit)
                return;
            const int cursor = box->cursorPosition();
            box->setText(text.left(WholeCharactersCut(text, Referral::kLineBoxLimit)));
            box->setCursorPosition(std::min(cursor, int(box->text().size())));
            sayLineBoxLimit();
        });
    }
    auto* message = new QTextDocument(ui->messageEdit);
    auto* layout = new LimitedTextLayout(message, Referral::kMessageLimit);
    message->setDocumentLayout(layout);
    ui->messageEdit->setDocument(message);
    connect(layout, &LimitedTextLayout::cut, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { MsgBox(this, QMessageBox::Critical, Referral::messageLimitMessage()); },
            Qt::QueuedConnection);
    });
}

void ExitScreen::sayLineBoxLimit()
{
    // One message for one change, however many ways it met the limit.
    if (m_limitToSay)
        return;
    m_limitToSay = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_limitToSay = false;
            MsgBox(this, QMessageBox::Critical, Referral::lineBoxLimitMessage());
        },
        Qt::QueuedConnection);
}

ExitScreen::~ExitScreen() = default;

QString ExitScreen::supportMessage(int index)
{
    const QString domain = QLatin1String(SiteSettings::ForumDomain);
    switch (index) {
    case 0:
        return QStringLiteral("Orbalin Softwares, such as this can be created and maintained only with "
                              "your support. The best way to support Vessomar is to visit ") +
               domain +
               QStringLiteral(" regularly and take part in the discussions and other activities on "
                              "the board.");
    case 1:
        return QStringLiteral("Visit ") + domain + QStringLiteral(" regularly. Support ") + domain +
               QStringLiteral(" by taking part in the discussions and other activities. These "
                              "softwares cannot be supported and maintained, without you regularly "
                              "visiting ") +
               domain;
    case 2:
        return domain + QStringLiteral(" is a FREE online discussion forum for all things mystic. To help ") +
               domain + QStringLiteral(" develop and maintain this software visit Vessomar regularly.");
    default:
        return domain + QStringLiteral(" needs your help. All you need to do is visit ") + domain +
               QStringLiteral(" regularly and take part in the various discussions and activites to "
                              "help us maintain and develop more Orbalin Softwares.");
    }
}

void ExitScreen::visitForum()
{
    if (!ui->visitForumBox->isChecked())
        return;
    ui->visitForumBox->setChecked(false);
    OpenPage(Page::ForumHome);
}

void ExitScreen::openDownloads() { OpenPage(Page::Family); }

void ExitScreen::endProgram() { close(); }

void ExitScreen::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

void ExitScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The message is read once the screen reader has said which window this
    // is and where the focus is, or soon in any case if the window manager
    // does not make it the active window.
    m_messagePending = true;
    QTimer::singleShot(600, this, &ExitScreen::announceMessage);
}

void ExitScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_messagePending)
        QTimer::singleShot(150, this, &ExitScreen::announceMessage);
}

void ExitScreen::announceMessage()
{
    if (!m_messagePending || !isVisible())
        return;
    m_messagePending = false;
    Accessibility::Announce(this, ui->messageLabel->text());
}

QString ExitScreen::boxText(QWidget* box) const
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    // A multi-line box keeps its line breaks as carriage return and line feed.
    QString text = static_cast<QPlainTextEdit*>(box)->toPlainText();
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void ExitScreen::setBoxText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
        return;
    }
    QString plain = text;
    static_cast<QPlainTextEdit*>(box)->setPlainText(plain.replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

const char* ExitScreen::promptOf(const QObject* box) const
{
    for (const auto& [prompted, prompt] : m_prompts) {
        if (prompted == box)
            return prompt;
    }
    return nullptr;
}

void ExitScreen::promptGotFocus(QWidget* box)
{
    // The prompt goes just after the focus has come, so that a screen reader
    // first hears which box it is (told after the text changed, it takes the
    // box for one it had already); a key pressed before then clears it first.
    m_promptToClear = box;
    QMetaObject::invokeMethod(this, &ExitScreen::clearPendingPrompt, Qt::QueuedConnection);
}

void ExitScreen::clearPendingPrompt()
{
    QWidget* box = m_promptToClear;
    m_promptToClear = nullptr;
    if (!box || !box->hasFocus())
        return;
    if (TrimSpaces(boxText(box)) == QLatin1String(promptOf(box)))
        setBoxText(box, QString());
}

void ExitScreen::promptLostFocus(QWidget* box)
{
    if (TrimSpaces(boxText(box)).isEmpty())
        setBoxText(box, QLatin1String(promptOf(box)));
}

bool ExitScreen::refuseSpace(QWidget* box, const QKeyEvent* key)
{
    if (key->text() != QLatin1String(" "))
        return false;
    // Said once the key has been refused, out of the key's own handling; the
    // spaces typed before the message comes up are refused and said once.
    if (m_spaceToSay)
        return true;
    m_spaceToSay = true;
    QMetaObject::invokeMethod(
        this,
        [this, guard = QPointer<QWidget>(box)] {
            m_spaceToSay = false;
            MsgBox(this, QMessageBox::Critical, QStringLiteral("Email Address Cannot Contain Space"));
            if (guard)
                guard->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
    return true;
}

bool ExitScreen::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QWidget*>(watched);
    if (box && promptOf(box)) {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (movesBetweenControls(static_cast<QFocusEvent*>(event)))
                promptGotFocus(box);
            break;
        case QEvent::FocusOut:
            if (m_promptToClear == box)
                m_promptToClear = nullptr;
            if (movesBetweenControls(static_cast<QFocusEvent*>(event)))
                promptLostFocus(box);
            break;
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            if (m_promptToClear == box)
                clearPendingPrompt();
            if (event->type() != QEvent::KeyPress)
                break;
            // A space typed in an e-mail box is refused.
            if (box == ui->emailEdit || box == ui->friendEmailEdit)
                return refuseSpace(box, static_cast<QKeyEvent*>(event));
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ExitScreen::referFriend()
{
    const Referral referral{TrimSpaces(boxText(ui->nameEdit)), TrimSpaces(boxText(ui->emailEdit)),
                            TrimSpaces(boxText(ui->messageEdit)), TrimSpaces(boxText(ui->friendNameEdit)),
                            TrimSpaces(boxText(ui->friendEmailEdit))};
    if (const std::optional<QString> problem = referral.problem()) {
        MsgBox(this, QMessageBox::Critical, *problem);
        return;
    }
    OpenAddress(QUrl::fromEncoded(referral.address().toLatin1(), QUrl::StrictMode));
}

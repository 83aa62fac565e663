#include "outreach/frmNagScreen2.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QTextDocument>

#include "links/LinkCaptions.h"
#include "app/forms/Accessibility.h"
#include "app/forms/MsgBox.h"
#include "engine/RandomSource.h"
#include "links/SiteSettings.h"
#include "app/forms/WindowLook.h"
#include "links/modHelpLinks.h"
#include "app/forms/modHelpShutdown.h"
#include "outreach/LimitedTextLayout.h"
#include "outreach/modTellAFriend.h"
#include "ui_frmNagScreen2.h"

namespace {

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
    if (className == QLatin1String("FrmNagScreen2") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

FrmNagScreen2& FrmNagScreen2::instance()
{
    static QPointer<FrmNagScreen2> current;
    // While the program ends, an unloaded window stays gone: nothing new is made.
    if (!current || (current->isUnloaded() && !Forms::LoadsRefused()))
        current = new FrmNagScreen2;
    return *current;
}

FrmNagScreen2::FrmNagScreen2() : QWidget(nullptr), Form(this), ui(new Ui::frmNagScreen2)
{
    static const bool accessible = (QAccessible::installFactory(exitScreenAccessible), true);
    (void)accessible;
    ui->setupUi(this);
    limitBoxes();
    const QColor navy(0, 0, 128);
    WindowLook::SetLooks({
        {this, {8.25, false, false, Qt::black, Qt::white}},
        {ui->Label1, {18, false, false, Qt::black, {}}},
        {ui->Label2, {9.75, true, false, Qt::black, {}}},
        {ui->Check1, {14.25, false, false, QColor(0, 0, 192), {}}},
        {ui->Frame2, {9.75, true, false, Qt::white, navy}},
        {ui->Frame6, {9.75, true, false, Qt::white, navy}},
        {ui->Label3, {9, false, false, Qt::white, {}}},
        {ui->lblGoToHome, {9, true, true, QColor(255, 255, 0), {}}},
        {ui->txtName, {8.25, false, false, Qt::black, Qt::white}},
        {ui->txtEmail, {8.25, false, false, Qt::black, Qt::white}},
        {ui->txtFriendName, {8.25, false, false, Qt::black, Qt::white}},
        {ui->txtFriendEmail, {8.25, false, false, Qt::black, Qt::white}},
        {ui->txtMessage, {8.25, false, false, Qt::black, Qt::white}},
        {ui->cmdSubmit, {8.25, true, false, Qt::black, {}}},
        {ui->cmdClose, {8.25, false, false, Qt::black, {}}},
    });
    WindowLook::ApplyFixed(this, QSize(741, 315));
    ui->Picture1->setPixmap(WindowLook::ProgramPicture(this, 36));
    LinkCaptions::SetVisitForum(ui->Check1);
    WindowLook::FitTextWidth(ui->lblGoToHome);
    // The screen's Tab order is fixed by its design and leaves the link out.
    ui->lblGoToHome->setFocusPolicy(Qt::NoFocus);
    WindowLook::FitTextWidth(ui->Check1, 24);
    setBoxText(ui->txtMessage, QStringLiteral("Your Message\r\n"));

    connect(ui->Check1, &QCheckBox::toggled, this, &FrmNagScreen2::Check1_Click);
    connect(ui->lblGoToHome, &LinkLabel::clicked, this, &FrmNagScreen2::lblGoToHome_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &FrmNagScreen2::cmdClose_Click);
    connect(ui->cmdSubmit, &QPushButton::clicked, this, &FrmNagScreen2::cmdSubmit_Click);
    m_prompts = {{ui->txtName, "Your Name"},
                 {ui->txtEmail, "Your Email Address"},
                 {ui->txtFriendName, "Friend's Name"},
                 {ui->txtFriendEmail, "Friend's Email Address"},
                 {ui->txtMessage, "Your Message"}};
    for (const auto& [box, prompt] : m_prompts)
        box->installEventFilter(this);
}

void FrmNagScreen2::limitBoxes()
{
    // Every box takes only as much as a referral can carry, so that no paste
    // holds the window up and every referral can be delivered. What is cut
    // off is said, after the paste or the key that met the limit.
    for (QLineEdit* box : {ui->txtName, ui->txtEmail, ui->txtFriendName, ui->txtFriendEmail}) {
        box->setMaxLength(modTellAFriend::kLineBoxLimit);
        connect(box, &QLineEdit::inputRejected, this, [this] {
            QMetaObject::invokeMethod(
                this, [this] { MsgBox(this, QMessageBox::Critical, modTellAFriend::LineBoxLimitMessage()); },
                Qt::QueuedConnection);
        });
    }
    auto* message = new QTextDocument(ui->txtMessage);
    auto* layout = new LimitedTextLayout(message, modTellAFriend::kMessageLimit);
    message->setDocumentLayout(layout);
    ui->txtMessage->setDocument(message);
    connect(layout, &LimitedTextLayout::cut, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { MsgBox(this, QMessageBox::Critical, modTellAFriend::MessageLimitMessage()); },
            Qt::QueuedConnection);
    });
}

FrmNagScreen2::~FrmNagScreen2() = default;

QString FrmNagScreen2::SupportMessage(int index)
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

void FrmNagScreen2::Form_Load()
{
    SharedRandom& random = ProgramRandom();
    random.seedFromClock();
    ui->Label2->setText(SupportMessage(bucketOf(random.next(), 4)));
    // Above the windows of other programs, without taking the focus from them;
    // loading alone never shows the window.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Placed while hidden, so that it comes up where it belongs.
    WindowLook::CentreOnScreen(this);
    ui->cmdClose->setFocus();
}

void FrmNagScreen2::Check1_Click()
{
    if (!ui->Check1->isChecked())
        return;
    ui->Check1->setChecked(false);
    modHelp::OpenForumHome();
}

void FrmNagScreen2::lblGoToHome_Click() { modHelp::OpenFamilyPage(); }

void FrmNagScreen2::cmdClose_Click() { modHelp::UnloadAllAndEnd(); }

void FrmNagScreen2::Form_Unload() { modHelp::UnloadAllAndEnd(); }

void FrmNagScreen2::closeEvent(QCloseEvent* event) { closeFromTitleBar(event); }

void FrmNagScreen2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The message is read once the screen reader has said which window this
    // is and where the focus is, or soon in any case if the window manager
    // does not make it the active window.
    m_messagePending = true;
    QTimer::singleShot(600, this, &FrmNagScreen2::announceMessage);
}

void FrmNagScreen2::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_messagePending)
        QTimer::singleShot(150, this, &FrmNagScreen2::announceMessage);
}

void FrmNagScreen2::announceMessage()
{
    if (!m_messagePending || !isVisible())
        return;
    m_messagePending = false;
    Accessibility::Announce(this, ui->Label2->text());
}

QString FrmNagScreen2::boxText(QWidget* box) const
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    // A multi-line box keeps its line breaks as carriage return and line feed.
    QString text = static_cast<QPlainTextEdit*>(box)->toPlainText();
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void FrmNagScreen2::setBoxText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
        return;
    }
    QString plain = text;
    static_cast<QPlainTextEdit*>(box)->setPlainText(plain.replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

const char* FrmNagScreen2::promptOf(const QObject* box) const
{
    for (const auto& [prompted, prompt] : m_prompts) {
        if (prompted == box)
            return prompt;
    }
    return nullptr;
}

void FrmNagScreen2::promptGotFocus(QWidget* box)
{
    // The prompt goes just after the focus has come, so that a screen reader
    // first hears which box it is (told after the text changed, it takes the
    // box for one it had already); a key pressed before then clears it first.
    m_promptToClear = box;
    QMetaObject::invokeMethod(this, &FrmNagScreen2::clearPendingPrompt, Qt::QueuedConnection);
}

void FrmNagScreen2::clearPendingPrompt()
{
    QWidget* box = m_promptToClear;
    m_promptToClear = nullptr;
    if (!box || !box->hasFocus())
        return;
    if (modTellAFriend::TrimSpaces(boxText(box)) == QLatin1String(promptOf(box)))
        setBoxText(box, QString());
}

void FrmNagScreen2::promptLostFocus(QWidget* box)
{
    if (modTellAFriend::TrimSpaces(boxText(box)).isEmpty())
        setBoxText(box, QLatin1String(promptOf(box)));
}

bool FrmNagScreen2::txtEmail_KeyPress(const QKeyEvent* key) { return refuseSpace(ui->txtEmail, key); }

bool FrmNagScreen2::txtFriendEmail_KeyPress(const QKeyEvent* key) { return refuseSpace(ui->txtFriendEmail, key); }

bool FrmNagScreen2::refuseSpace(QWidget* box, const QKeyEvent* key)
{
    if (key->text() != QLatin1String(" "))
        return false;
    QPointer<QWidget> guard(box);
    MsgBox(this, QMessageBox::Critical, QStringLiteral("Email Address Cannot Contain Space"));
    if (guard)
        guard->setFocus(Qt::OtherFocusReason);
    return true;
}

bool FrmNagScreen2::eventFilter(QObject* watched, QEvent* event)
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
            if (box == ui->txtEmail)
                return txtEmail_KeyPress(static_cast<QKeyEvent*>(event));
            if (box == ui->txtFriendEmail)
                return txtFriendEmail_KeyPress(static_cast<QKeyEvent*>(event));
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmNagScreen2::cmdSubmit_Click()
{
    using namespace modTellAFriend;
    SenderName = TrimSpaces(boxText(ui->txtName));
    SenderEmail = TrimSpaces(boxText(ui->txtEmail));
    MessageText = TrimSpaces(boxText(ui->txtMessage));
    FriendName = TrimSpaces(boxText(ui->txtFriendName));
    FriendEmail = TrimSpaces(boxText(ui->txtFriendEmail));

    const char* problem = nullptr;
    if (SenderEmail == FriendEmail)
        problem = "Please Enter Distinct Email Addresses";
    else if (!SenderEmail.contains(QLatin1Char('@')) || !FriendEmail.contains(QLatin1Char('@')))
        problem = "Please Enter Proper Email Address";
    else if (!SenderEmail.contains(QLatin1Char('.')) || !FriendEmail.contains(QLatin1Char('.')))
        problem = "Please Enter Proper Email Address";
    if (problem) {
        MsgBox(this, QMessageBox::Critical, QString::fromLatin1(problem));
        return;
    }
    SubmitReferral(this);
}

/*
 * Builds the training question window and runs its answer cycle. The constructor stacks a header,
 * a bevelled inner panel (question text, clock, help button and option grid) and a row holding the
 * status and the buttons, then adds hidden key labels. It starts a 100 ms timer whose ticks
 * refresh the clock, the date and the status. Subclasses add option boxes through
 * createOptionBox() and fill them. A trainee's click runs tickHandling(), "OТВЕТ" runs verdict(),
 * and each tick runs statusUpkeep(); all three show their result through setStatus(), which sets
 * the window's background and the status text.
 */
#include "training/questionwindow.h"

#include "bank/answerkey.h"
#include "help/answeringhelpwindow.h"
#include "platform/clockformat.h"
#include "platform/interaction.h"
#include "widgets/artwork.h"
#include "widgets/formkit.h"
#include "widgets/modal.h"
#include "widgets/wholelinestextview.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using aos::form::named;

namespace aos {
namespace {

const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);

// Turns 0 into empty text and any other key into its decimal digits: 0 gives "", 3 gives "3".
QString keyText(int key)
{
    return key == 0 ? QString() : QString::number(key);
}

// Every visible caption of the window is built here: a label with the given parent, object name,
// font and text colour.
QLabel *captionLabel(QWidget *parent, QLatin1StringView name, const QString &text, const QFont &font,
                     const QColor &colour)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setFont(font);
    form::setTextColour(label, colour);
    return label;
}

} // namespace

QuestionWindow::QuestionWindow(QLatin1StringView designedName, const QString &caption, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(designedName);
    setWindowTitle(caption);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(createHeader());
    // Stretch factor 1 on the frame below gives it all spare height, so the header and the button
    // row keep their natural heights.
    contentFrame = form::bevel(this);
    auto *bevelLayout = new QVBoxLayout(contentFrame);
    bevelLayout->setContentsMargins(4, 4, 4, 4);
    bevelLayout->addWidget(createInnerPanel());
    layout->addWidget(contentFrame, 1);
    layout->addWidget(createButtonRow());
    createHiddenLabels();

    clockTimer = named(new QTimer(this), QLatin1StringView("Timer1"));
    // The same tick drives the clock and statusUpkeep(), so after the last box is unticked the
    // window is back to neutral within about 100 ms.
    clockTimer->setInterval(100);
    connect(clockTimer, &QTimer::timeout, this, reporting(this, &QuestionWindow::updateClockAndStatus));
    clockTimer->start();
    // The first tick comes only after 100 ms; the clock and the status are right at once.
    QTimer::singleShot(0, this, reporting(this, &QuestionWindow::updateClockAndStatus));

    // These connections need answerButton and finishButton from createButtonRow() and helpButton
    // from createClock(), so they must come after the layout is built.
    connect(answerButton, &QPushButton::clicked, this, reporting(this, &QuestionWindow::answer));
    connect(finishButton, &QPushButton::clicked, this, reporting(this, &QuestionWindow::finish));
    connect(helpButton, &QPushButton::clicked, this, reporting(this, &QuestionWindow::showHelp));
    // Start focus on "OТВЕТ" so the first Enter or Space answers.
    answerButton->setFocus();
}

QWidget *QuestionWindow::createHeader()
{
    auto *header = new QWidget(this);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    questionsLabel = captionLabel(header, QLatin1StringView("Label10"), QStringLiteral("Вопросы"),
                                  form::font(QStringLiteral("Arial"), 16, form::Bold), kMaroon);
    QFont titleFont = form::font(QStringLiteral("Arial"), 16, form::Bold | form::Italic);
    titleFont.setUnderline(true);
    // Stays empty until setTitle(); stretch 1 gives it the header's remaining width.
    ruleSetTitleLabel = captionLabel(header, QLatin1StringView("Label1"), QString(), titleFont, kMaroon);
    layout->addWidget(questionsLabel);
    layout->addWidget(ruleSetTitleLabel, 1);
    return header;
}

QWidget *QuestionWindow::createInnerPanel()
{
    // contentPanel must be set here before createClock() runs below, because the clock widget is
    // parented to it.
    contentPanel = form::panel(this, QLatin1StringView("Panel1"));
    // Its own colour, so that the status colours only the window's surface around it.
    form::setBackground(contentPanel, form::dialogColour());
    auto *layout = new QVBoxLayout(contentPanel);

    auto *top = new QHBoxLayout;
    questionText = named(new WholeLinesTextView(contentPanel), QLatin1StringView("Memo1"));
    // A fixed 105-pixel height with widths from 200 to 425; subclasses may lower the 425 maximum.
    questionText->setFixedHeight(105);
    questionText->setMinimumWidth(200);
    questionText->setMaximumWidth(425);
    questionText->setFont(form::font(QStringLiteral("Thames"), 13, form::Bold));
    QPalette palette = questionText->palette();
    palette.setColor(QPalette::Base, QColor(0, 255, 255));
    palette.setColor(QPalette::Text, kMaroon);
    questionText->setPalette(palette);
    top->addWidget(questionText, 1);
    top->addWidget(createClock(), 0, Qt::AlignTop);
    layout->addLayout(top);

    // Subclasses place their option widgets here; column 1 takes the spare width, and stretch 1 in
    // the panel gives this grid the height left under the question.
    m_optionArea = new QGridLayout;
    m_optionArea->setColumnStretch(1, 1);
    layout->addLayout(m_optionArea, 1);
    return contentPanel;
}

QWidget *QuestionWindow::createClock()
{
    auto *clock = new QWidget(contentPanel);
    auto *layout = new QGridLayout(clock);
    layout->setContentsMargins(0, 0, 0, 0);
    const QFont dateFont = form::font(QStringLiteral("Thames"), 12, form::Bold | form::Italic);
    clockCaptionLabel = captionLabel(clock, QLatin1StringView("Label9"), QStringLiteral("Время"), dateFont, kNavy);
    clockLabel = captionLabel(clock, QLatin1StringView("Label2"), QString(), dateFont, kNavy);
    dateCaptionLabel = captionLabel(clock, QLatin1StringView("Label11"), QStringLiteral("Дата"), dateFont, kNavy);
    dateLabel = captionLabel(clock, QLatin1StringView("Label7"), QString(), dateFont, kNavy);
    layout->addWidget(clockCaptionLabel, 0, 0);
    layout->addWidget(clockLabel, 0, 1);
    layout->addWidget(dateCaptionLabel, 1, 0);
    layout->addWidget(dateLabel, 1, 1);

    helpButton = named(new QPushButton(artwork::glyph(u"help"), QStringLiteral("ПОМОЩЬ"), clock),
                       QLatin1StringView("BitBtn1"));
    helpButton->setFont(form::font(QStringLiteral("Arial"), 13, form::Bold));
    form::setTextColour(helpButton, QColor(0, 0, 255));
    helpButton->setFixedSize(99, 45);
    // QPushButton in a dialog is auto-default unless told otherwise; switching that off keeps
    // Enter going to "OТВЕТ" while help has focus.
    helpButton->setAutoDefault(false);
    layout->addWidget(helpButton, 2, 0, 1, 2, Qt::AlignHCenter);
    return clock;
}

QWidget *QuestionWindow::createButtonRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    // A fixed 111×29 frame; the status text is centred in it, while the status colour goes to the
    // window's surface.
    statusFrame = form::panel(row, QLatin1StringView("Panel2"));
    form::setBackground(statusFrame, QColor(128, 128, 64));
    statusFrame->setFixedSize(111, 29);
    auto *statusLayout = new QVBoxLayout(statusFrame);
    statusLayout->setContentsMargins(1, 1, 1, 1);
    statusLabel = captionLabel(statusFrame, QLatin1StringView("Label6"), QString(),
                               form::font(QStringLiteral("Arial"), 16, form::Bold), Qt::black);
    statusLabel->setAlignment(Qt::AlignCenter);
    statusLayout->addWidget(statusLabel);
    layout->addWidget(statusFrame);
    layout->addStretch(1);

    const QFont buttonFont = form::font(QStringLiteral("Arial"), 16, form::Bold);
    // The first letter is a Latin capital O.
    answerButton = named(new QPushButton(artwork::glyph(u"ok"), QStringLiteral("O") + QStringLiteral("ТВЕТ"), row),
                         QLatin1StringView("OKBtn"));
    answerButton->setFont(buttonFont);
    form::setTextColour(answerButton, QColor(223, 112, 0));
    answerButton->setFixedSize(163, 37);
    // As the dialog's default button, it is pressed by Enter through QDialog.
    answerButton->setDefault(true);
    finishButton = named(new QPushButton(artwork::glyph(u"close"), QStringLiteral("ЗАКОНЧИТЬ"), row),
                         QLatin1StringView("CancelBtn"));
    finishButton->setFont(buttonFont);
    form::setTextColour(finishButton, QColor(255, 0, 0));
    finishButton->setFixedSize(151, 37);
    // Not auto-default, so focus on "ЗАКОНЧИТЬ" never takes Enter away from "OТВЕТ".
    finishButton->setAutoDefault(false);
    layout->addWidget(answerButton);
    layout->addWidget(finishButton);
    return row;
}

void QuestionWindow::createHiddenLabels()
{
    // Data carriers only: present, never shown.
    firstKeyLabel = named(new QLabel(this), QLatin1StringView("Label5"));
    secondKeyLabel = named(new QLabel(this), QLatin1StringView("Label3"));
    thirdKeyLabel = named(new QLabel(this), QLatin1StringView("Label8"));
    questionNumberLabel = named(new QLabel(this), QLatin1StringView("Label4"));
    // These labels belong to no layout; without an explicit hide they would appear when the window
    // is shown.
    for (QLabel *label : {firstKeyLabel, secondKeyLabel, thirdKeyLabel, questionNumberLabel})
        label->setVisible(false);
}

QCheckBox *QuestionWindow::createOptionBox()
{
    // The option's number is the count before appending: the first call gives 1 and "CheckBox1",
    // and after the append box n sits at index n-1, as isTicked() expects.
    const int option = optionCount() + 1;
    auto *box = new QCheckBox(contentPanel);
    box->setObjectName(QStringLiteral("CheckBox%1").arg(option));
    // `clicked` comes from the trainee only; the window's own unticking stays silent.
    connect(box, &QCheckBox::clicked, this, reporting([this, option] { toggleOption(option); }));
    m_optionBoxes.append(box);
    return box;
}

void QuestionWindow::setFixedClientSize(int width, int height)
{
    setFixedSize(width, height);
}

// Example: an outer size of 449×359 gives resize(441, 332).
void QuestionWindow::setSizeableOuterSize(int width, int height)
{
    // Outer sizes count 4-pixel borders and a 19-pixel caption bar.
    resize(width - 8, height - 27);
}

void QuestionWindow::setAnswerKey(const AnswerKey &key)
{
    m_key = key;
    // key1 is always written as a number, 0 included; only keys 2 and 3 go through keyText().
    firstKeyLabel->setText(QString::number(key.key1));
    secondKeyLabel->setText(keyText(key.key2));
    thirdKeyLabel->setText(keyText(key.key3));
}

void QuestionWindow::setQuestion(const QString &text)
{
    questionText->setPlainText(text);
}

void QuestionWindow::setTitle(const QString &title)
{
    ruleSetTitleLabel->setText(title);
}

void QuestionWindow::setNumber(const QString &number)
{
    questionNumberLabel->setText(number);
}

void QuestionWindow::toggleOption(int option)
{
    tickHandling(option);
}

void QuestionWindow::answer()
{
    verdict();
}

void QuestionWindow::finish()
{
    setColour(neutralColour()); // the text follows at the next tick
    // The virtual emptyContent() also lets subclasses clear their option texts. untickAll() uses
    // setCheckState(), which does not emit clicked, so no tick handling runs while the window
    // closes.
    emptyContent();
    untickAll();
    close();
}

void QuestionWindow::showHelp()
{
    // Lives on the stack and is destroyed as soon as the modal help window returns.
    AnsweringHelpWindow help(this);
    showModal(&help);
}

void QuestionWindow::updateClockAndStatus()
{
    clockLabel->setText(clockformat::currentLongTime());
    dateLabel->setText(clockformat::currentShortDate());
    statusUpkeep();
}

QColor QuestionWindow::statusColour() const
{
    // Reads the Window role of the window's palette, the colour that setColour() is meant to set.
    return palette().color(QPalette::Window);
}

void QuestionWindow::setStatus(const QColor &colour, const QString &text)
{
    setColour(colour);
    statusLabel->setText(text);
}

void QuestionWindow::setColour(const QColor &colour)
{
    form::setBackground(this, colour);
}

int QuestionWindow::tickedCount() const
{
    // Partially checked boxes count too; only Qt::Unchecked is left out.
    return int(std::count_if(m_optionBoxes.begin(), m_optionBoxes.end(),
                             [](const QCheckBox *box) { return box->checkState() != Qt::Unchecked; }));
}

bool QuestionWindow::isTicked(int option) const
{
    // A greyed box counts as ticked.
    return option >= 1 && option <= optionCount() && m_optionBoxes[option - 1]->checkState() != Qt::Unchecked;
}

void QuestionWindow::untickAll()
{
    for (QCheckBox *box : std::as_const(m_optionBoxes))
        box->setCheckState(Qt::Unchecked);
}

void QuestionWindow::tickHandling(int option)
{
    // The clicked box keeps the state its click gave it. A click on the one ticked box leaves none
    // ticked, and statusUpkeep() then shows neutral at the next tick.
    for (int other = 1; other <= optionCount(); ++other) {
        if (other != option)
            m_optionBoxes[other - 1]->setCheckState(Qt::Unchecked);
    }
}

void QuestionWindow::verdict()
{
    int ticked = 0;
    // Takes the lowest ticked option. If boxes 2 and 4 are ticked, ticked becomes 2 and the loop
    // stops; with none ticked, the status stays as it was.
    for (int option = 1; option <= optionCount() && ticked == 0; ++option) {
        if (isTicked(option))
            ticked = option;
    }
    if (ticked == 0)
        return;
    if (m_key.accepts(ticked))
        setStatus(rightColour(), rightText());
    else
        setStatus(wrongColour(), wrongText());
}

void QuestionWindow::statusUpkeep()
{
    // While any box is ticked, the shown status (a verdict or neutral) stays, even after the
    // trainee ticks a different box.
    if (tickedCount() == 0)
        setStatus(neutralColour(), neutralText());
}

void QuestionWindow::emptyContent()
{
    // The base window empties only the question text.
    questionText->clear();
}

void QuestionWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc presses "ЗАКОНЧИТЬ" rather than only hiding the window; Enter reaches the
    // default button "OТВЕТ" through QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // click() emits clicked, so finish() runs through its connection, as a mouse press would.
        finishButton->click();
        return;
    }
    // Every other key goes to QDialog, Enter included, and Esc with modifiers.
    QDialog::keyPressEvent(event);
}

} // namespace aos

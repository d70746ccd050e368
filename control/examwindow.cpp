/*
 * Builds and runs an exam question window from a Design. The constructor lays out a header, a work
 * area and, in text windows, a letter strip. The work area holds the question, the clock, the
 * examinee's name and one option box with its view for each option. The constructor then makes the
 * hidden log labels and starts a clock timer. The exam side fills the window with loadQuestion();
 * clicks on boxes go through toggleOption(), and answer() gets a mark from the current
 * exam::Session, records it, then empties and hides the window. m_pictures chooses, at each step,
 * between option texts (OptionText) and picture labels, and closing from the frame or with Esc is
 * ignored.
 */
#include "control/examwindow.h"

#include "control/continuewindow.h"
#include "exam/session.h"
#include "platform/clockformat.h"
#include "platform/interaction.h"
#include "platform/picture.h"
#include "widgets/artwork.h"
#include "widgets/formkit.h"
#include "widgets/letterstrip.h"
#include "widgets/optiontext.h"
#include "widgets/picturebox.h"
#include "widgets/wholelinestextview.h"
#include "widgets/windowparts.h"
#include "widgets/windowregistry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace aos {
namespace {

using form::named;

const QColor kSilver(192, 192, 192);
const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kGreen(0, 128, 0);
const QColor kPurple(128, 0, 128);
// Shown in every option view whenever the picture window is emptied.
const QString kBlankPicture = QStringLiteral("clean.bmp");
// An option box narrower than the design when the window is: never narrower than this.
constexpr int kNarrowestOption = 150;

// A label with its object name, text, font and text colour set in one call, for the header, clock
// and name captions.
QLabel *label(QWidget *parent, QLatin1StringView name, const QString &text, const QFont &font, const QColor &colour)
{
    auto *result = named(new QLabel(text, parent), name);
    result->setFont(font);
    form::setTextColour(result, colour);
    return result;
}

// A read-only-looking question box: it never takes focus, so clicks and keys go to the option
// boxes and the answer button.
WholeLinesTextView *memo(QWidget *parent, QLatin1StringView name, const QColor &background, const QColor &text)
{
    auto *result = named(new WholeLinesTextView(parent), name);
    result->setFocusPolicy(Qt::NoFocus);
    // The colour fills the whole box, frame and the strip below the last whole line included.
    QPalette colours = result->palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::Base, background);
    colours.setColor(QPalette::Text, text);
    result->setPalette(colours);
    result->setAutoFillBackground(true);
    return result;
}

} // namespace

ExamWindow::ExamWindow(const Design &design, QWidget *parent)
    : QDialog(parent)
    , m_pictures(design.pictures)
    , m_helpShowsMessage(design.helpShowsMessage)
    , m_standingMark(design.markCaption)
{
    setObjectName(design.designedName);
    setWindowTitle(design.caption);
    setToolTip(QStringLiteral("Вопросы-Ответы...."));
    form::setBackground(this, kSilver);

    auto *layout = new QHBoxLayout(this);
    auto *main = new QVBoxLayout;
    main->addWidget(createHeader());
    main->addWidget(createWorkArea(design), 1);
    layout->addLayout(main, 1);
    // Only text windows get the letter strip, to the right of the main column; the picture window
    // has none, so there "Panel1" names its work area instead, never both.
    if (!design.pictures)
        layout->addWidget(createLetterStrip());
    createHiddenLabels(design);

    if (design.sizeable)
        form::resizeToDesignedSize(this, design.size.width(), design.size.height());
    else
        form::setDesignedSize(this, design.size.width(), design.size.height());

    clockTimer = named(new QTimer(this), QLatin1StringView("Timer1"));
    connect(clockTimer, &QTimer::timeout, this, reporting(this, &ExamWindow::updateClock));
    // Ticks every 100 ms; the direct call below fills the clock and date at once rather than after
    // the first tick.
    clockTimer->start(100);
    updateClock();

    if (design.emptiesOnCreation) {
        // The blank picture is loaded at creation too; a missing one is reported and the
        // window is made all the same.
        runReportingErrors([this] { emptyContent(); });
        untickAll();
    }
}

QWidget *ExamWindow::createHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    questionsLabel = label(header, QLatin1StringView("Label10"), QStringLiteral("Вопросы"),
                           form::font(QStringLiteral("Thames"), 17, form::Bold), kMaroon);
    ruleSetTitleLabel = label(header, QLatin1StringView("Label1"), {},
                              form::font(QStringLiteral("Arial"), 15, form::Bold | form::Italic), kMaroon);
    ruleSetTitleLabel->setAlignment(Qt::AlignCenter);
    row->addWidget(questionsLabel);
    row->addWidget(ruleSetTitleLabel, 1);
    return header;
}

QWidget *ExamWindow::createWorkArea(const Design &design)
{
    // The picture window gets a raised panel, text windows a sunken box; the question height (101
    // or 108) and the name field width (211 or 360) below differ by the same switch.
    auto *area = named(new QFrame(this), QLatin1StringView(design.pictures ? "Panel1" : "Bevel1"));
    area->setFrameShape(design.pictures ? QFrame::Panel : QFrame::Box);
    area->setFrameShadow(design.pictures ? QFrame::Raised : QFrame::Sunken);
    auto *column = new QVBoxLayout(area);

    // The question with the clock, the date and the help button beside it.
    auto *top = new QHBoxLayout;
    questionText = memo(area, QLatin1StringView("Memo1"), QColor(0, 255, 255), kMaroon);
    questionText->setFont(form::font(QStringLiteral("Thames"), 13, form::Bold));
    questionText->setFixedHeight(design.pictures ? 101 : 108);
    top->addWidget(questionText, 1);

    auto *clockColumn = new QVBoxLayout;
    const QFont clockFont = form::font(QStringLiteral("Thames"), 12, form::Bold | form::Italic);
    auto *clock = new QGridLayout;
    clockCaptionLabel = label(area, QLatin1StringView("Label3"), QStringLiteral("Время"), clockFont, kGreen);
    clockLabel = label(area, QLatin1StringView("Label2"), {}, clockFont, design.pictures ? kMaroon : kGreen);
    dateCaptionLabel = label(area, QLatin1StringView("Label8"), QStringLiteral("Дата"), clockFont, kNavy);
    dateLabel = label(area, QLatin1StringView("Label7"), {}, clockFont, kNavy);
    clock->addWidget(clockCaptionLabel, 0, 0);
    clock->addWidget(clockLabel, 0, 1);
    clock->addWidget(dateCaptionLabel, 1, 0);
    clock->addWidget(dateLabel, 1, 1);
    clockColumn->addLayout(clock);
    // The picture window's help button keeps its natural size; the text windows' is fixed at 115
    // by 35 and carries a tooltip.
    if (design.pictures) {
        auto *help = named(new QPushButton(QStringLiteral("ПОМОЩЬ"), area), QLatin1StringView("BitBtn1"));
        help->setIcon(artwork::glyph(u"help"));
        help->setAutoDefault(false);
        helpButton = help;
    } else {
        auto *help = named(new QPushButton(QStringLiteral("Help"), area), QLatin1StringView("HelpBtn"));
        help->setIcon(artwork::glyph(u"help"));
        help->setToolTip(QStringLiteral("Справка отсутствует..."));
        help->setFixedSize(115, 35);
        help->setAutoDefault(false);
        helpButton = help;
    }
    // Either button runs showHelp(), which shows helpText() only when the Design allows it.
    connect(helpButton, &QAbstractButton::clicked, this, reporting(this, &ExamWindow::showHelp));
    clockColumn->addWidget(helpButton);
    top->addLayout(clockColumn);
    column->addLayout(top);

    auto *nameRow = new QHBoxLayout;
    nameCaptionLabel = label(area, QLatin1StringView("Label9"), QStringLiteral("Ф.И.О."),
                             form::font(QStringLiteral("Thames"), 13, form::Bold), design.pictures ? kGreen : kPurple);
    // Read-only and never focused: the name is written only by loadQuestion().
    examineeNameEdit = named(new QLineEdit(area), QLatin1StringView("Edit1"));
    examineeNameEdit->setReadOnly(true);
    examineeNameEdit->setFocusPolicy(Qt::NoFocus);
    examineeNameEdit->setFixedWidth(design.pictures ? 211 : 360);
    form::setBackground(examineeNameEdit, kSilver);
    nameRow->addWidget(nameCaptionLabel);
    nameRow->addWidget(examineeNameEdit);
    nameRow->addStretch();
    column->addLayout(nameRow);

    // The options: a box and its memo or picture on each row. Texts take the lines they need
    // and scroll together when they need more room than the window has.
    QGridLayout *options = nullptr;
    if (design.pictures) {
        options = new QGridLayout;
        column->addLayout(options, 1);
    } else {
        const OptionScroller scroller = optionScroller(area);
        options = scroller.grid;
        column->addWidget(scroller.area, 1);
    }
    // Column 0 stays empty and only indents the rows: 0 wide by default, 172 in the short
    // three-option window, so its boxes and texts start further right.
    options->setColumnMinimumWidth(0, design.optionIndent);
    for (qsizetype i = 0; i < design.optionViews.size(); ++i) {
        // Options are numbered from 1; the box, its view and its hidden label all sit at index
        // option - 1 of their lists, which fillOption(), chosenOption() and toggleOption() rely
        // on.
        const int option = int(i) + 1;
        auto *box = named(new QCheckBox(area), QLatin1StringView(QByteArray("CheckBox" + QByteArray::number(option))));
        box->setFocusPolicy(Qt::NoFocus);
        // Only the picture window's first box can turn grey; chosenOption() counts grey as ticked,
        // so a grey first box chooses option 1.
        if (design.pictures && option == 1)
            box->setTristate(true);
        // The lambda captures the 1-based number, so each box's click names its own option.
        connect(box, &QCheckBox::clicked, this, reporting([this, option] { toggleOption(option); }));
        m_optionBoxes.append(box);

        QWidget *view = nullptr;
        if (design.pictures) {
            auto *picture = named(new QLabel(area), design.optionViews[i]);
            picture->setFixedSize(329, 75);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            view = picture;
            options->addWidget(box, option - 1, 1);
        } else {
            // The designed width where the scroll bar leaves room for it; rows share the
            // height to spare.
            auto *optionMemo = named(new OptionText(QColor(0, 128, 128), Qt::white, area), design.optionViews[i]);
            // With the default width 459 an option text may shrink to 150 and grow to 459; with
            // 209 it ranges from 150 to 209; a designed width under 150 makes both bounds equal.
            optionMemo->setMinimumWidth(std::min(design.optionWidth, kNarrowestOption));
            optionMemo->setMaximumWidth(design.optionWidth);
            optionMemo->setMinimumHeight(40);
            optionMemo->setFont(form::font(QStringLiteral("Arial"), 13, form::Bold));
            view = optionMemo;
            // By the option's first line, however many lines it takes.
            options->addWidget(box, option - 1, 1, Qt::AlignTop);
        }
        m_optionViews.append(view);
        options->addWidget(view, option - 1, 2, Qt::AlignLeft);
        // Every option row gets the same share of spare height, and column 3 below takes all spare
        // width, so the views stay at the left.
        options->setRowStretch(option - 1, 1);
    }
    options->setColumnStretch(3, 1);

    if (design.pictures) {
        // Default in both variants, so Enter answers.
        answerButton = named(new QPushButton(QStringLiteral("OТВЕТ"), this), QLatin1StringView("OKBtn"));
        answerButton->setIcon(artwork::glyph(u"ok"));
        answerButton->setDefault(true);
    } else {
        answerButton = named(new QPushButton(QStringLiteral("Ответить"), this), QLatin1StringView("BitBtn2"));
        answerButton->setToolTip(QStringLiteral("Ответить и вернуться обратно к выбору вопросов..."));
        answerButton->setFont(form::font(QStringLiteral("Arial"), 19, form::Bold));
        form::setTextColour(answerButton, QColor(255, 0, 0));
        answerButton->setFixedSize(253, 35);
        answerButton->setDefault(true); // Enter answers, as in training
    }
    connect(answerButton, &QPushButton::clicked, this, reporting(this, &ExamWindow::answer));
    column->addWidget(answerButton, 0, Qt::AlignCenter);
    return area;
}

QWidget *ExamWindow::createLetterStrip()
{
    return named(new LetterStrip(QStringLiteral("КОНТРОЛЬ ЗНАНИЙ"), this), QLatin1StringView("Panel1"));
}

void ExamWindow::createHiddenLabels(const Design &design)
{
    // Hidden and only written; the first key label starts with the text "Choosen" until a question
    // writes its key.
    firstKeyLabel = controlparts::hiddenLabel(this, QLatin1StringView("Label5"), QStringLiteral("Choosen"));
    secondKeyLabel = controlparts::hiddenLabel(this, QLatin1StringView("Label50"));
    thirdKeyLabel = controlparts::hiddenLabel(this, QLatin1StringView("Label51"));
    questionTextLabel = controlparts::hiddenLabel(this, QLatin1StringView("Label11"));
    questionPlaceLabel = controlparts::hiddenLabel(this, QLatin1StringView("Label4"));
    markLabel = controlparts::hiddenLabel(this, QLatin1StringView("Label6"), design.markCaption);
    listNoteLabel = controlparts::hiddenLabel(this, QLatin1StringView("Label12"));
    // Option i takes the i-th name here, with the name itself as its first text; the eight names
    // match the eight views of the largest window.
    static const char *const optionLabelNames[] = {"Label22", "Label29", "Label30", "Label31",
                                                   "Label32", "Label33", "Label52", "Label53"};
    for (qsizetype i = 0; i < design.optionViews.size(); ++i) {
        const QLatin1StringView name(optionLabelNames[i]);
        m_optionLabels.append(controlparts::hiddenLabel(this, name, QString(name)));
    }
}

QString ExamWindow::helpText()
{
    return QStringLiteral("Sorry, this is inactivated, now. В даное время помощь не подключена");
}

void ExamWindow::loadQuestion(const exam::Question &question, const QString &examinee)
{
    // Each key part is written as a decimal number, one label per part.
    firstKeyLabel->setText(QString::number(question.key.key1));
    secondKeyLabel->setText(QString::number(question.key.key2));
    thirdKeyLabel->setText(QString::number(question.key.key3));

    // The question and every option text are emptied before any is refilled; picture views are
    // skipped, since qobject_cast gives null for them, and are replaced one by one in
    // fillOption().
    questionText->clear();
    for (QWidget *view : std::as_const(m_optionViews)) {
        if (auto *optionMemo = qobject_cast<OptionText *>(view))
            optionMemo->clear();
    }
    questionText->setPlainText(question.text);
    ruleSetTitleLabel->setText(question.title);
    form::showName(examineeNameEdit, examinee);
    questionTextLabel->setText(question.text);
    questionPlaceLabel->setText(QString::number(question.place));

    // Filled in order 1 to optionCount(): in the picture window a picture that fails to load
    // leaves earlier options new and later ones showing the previous question's pictures.
    for (int option = 1; option <= optionCount(); ++option)
        fillOption(option, question.optionText(option));
}

// The hidden label gets the raw content, a picture file name or the option text, before the view
// is touched, so a picture that fails to load still leaves its name in the label.
void ExamWindow::fillOption(int option, const QString &content)
{
    m_optionLabels[option - 1]->setText(content);
    QWidget *view = m_optionViews[option - 1];
    if (m_pictures)
        showPicture(static_cast<QLabel *>(view), loadPicture(content));
    else
        static_cast<OptionText *>(view)->setPlainText(content);
}

// Scans from option 1 and returns the first box that is not unchecked; if boxes 2 and 4 were both
// ticked, the result would be 2.
int ExamWindow::chosenOption() const
{
    for (int option = 1; option <= optionCount(); ++option) {
        if (m_optionBoxes[option - 1]->checkState() != Qt::Unchecked)
            return option;
    }
    return 0;
}

void ExamWindow::toggleOption(int option)
{
    // The clicked box has changed its tick already; the others are unticked by the window
    // itself, which runs no tick handling.
    for (int other = 1; other <= optionCount(); ++other) {
        if (other != option) {
            // The other boxes are unticked with their signals blocked, so no tick handling reacts
            // to the change.
            const QSignalBlocker blocker(m_optionBoxes[other - 1]);
            m_optionBoxes[other - 1]->setCheckState(Qt::Unchecked);
        }
    }
}

void ExamWindow::answer()
{
    // The second click of a double click, or any click after the window has handed over.
    if (!isVisible())
        return;
    // With no current session the click does nothing and the window stays as it is.
    exam::Session *session = exam::Session::current();
    if (!session)
        return;

    // The count decides the way on: 0 ends the run, a positive count hands over to the continue
    // window, and a negative one does neither, though the answer is still recorded and the window
    // hidden.
    const qint64 remaining = session->beginAnswer();
    if (remaining == 0) {
        // The exam is over already; the answer is still logged before the run ends.
        emptyContent();
        untickAll();
        hide();
        interaction().endApplication();
    }

    const int chosen = chosenOption();
    // The mark comes from the chosen option (0 when none is ticked) and the standing mark; it is
    // stored before recording, so if recording fails, a second attempt starts from this new mark.
    m_standingMark = session->markFor(chosen, m_standingMark);
    markLabel->setText(m_standingMark);
    // A failure leaves the window as it is, to answer again.
    session->recordAnswer(chosen, m_standingMark, remaining,
                          m_pictures ? SlotContent::PictureFile : SlotContent::OptionText);
    if (remaining > 0) {
        if (auto *continueWindow = windows::instance<ContinueWindow>())
            continueWindow->answerHandedOver();
    }

    emptyContent();
    untickAll();
    hide();
}

void ExamWindow::closeEvent(QCloseEvent *event)
{
    // During an exam a question is left only by answering it: closed from its frame, the
    // window would leave the exam with no way on.
    event->ignore();
}

void ExamWindow::reject()
{
    // Esc leaves nothing either.
}

// Empties only the views: boxes, hidden labels and the name stay, and callers untick with
// untickAll(). The question text is cleared first; the blank picture is loaded once and shown in
// every view, and if it cannot be loaded, the pictures stay as they were.
void ExamWindow::emptyContent()
{
    questionText->clear();
    if (m_pictures) {
        const QImage blank = loadPicture(kBlankPicture);
        for (QWidget *view : std::as_const(m_optionViews))
            showPicture(static_cast<QLabel *>(view), blank);
    } else {
        for (QWidget *view : std::as_const(m_optionViews))
            static_cast<OptionText *>(view)->clear();
    }
}

void ExamWindow::untickAll()
{
    // Signals are blocked for each change, as in toggleOption(), so unticking is never taken for
    // an examinee's click.
    for (QCheckBox *box : std::as_const(m_optionBoxes)) {
        const QSignalBlocker blocker(box);
        box->setCheckState(Qt::Unchecked);
    }
}

void ExamWindow::showHelp()
{
    // The six-option window turns the message off, so its help button does nothing.
    if (m_helpShowsMessage)
        interaction().showMessage(helpText());
}

void ExamWindow::updateClock()
{
    // Called every 100 ms by clockTimer; both texts come from clockformat for the present moment.
    clockLabel->setText(clockformat::currentLongTime());
    dateLabel->setText(clockformat::currentShortDate());
}

} // namespace aos

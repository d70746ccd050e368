#include "training/questionwindow.h"

#include "app/artwork.h"
#include "app/formkit.h"
#include "app/modal.h"
#include "bank/answerkey.h"
#include "bank/numbers.h"
#include "help/thelp5.h"
#include "platform/clockformat.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using aos::form::named;

namespace aos {
namespace {

const QColor maroon(128, 0, 0);
const QColor navy(0, 0, 128);

QString keyText(int key)
{
    return key == 0 ? QString() : QString::number(key);
}

QLabel *captionLabel(QWidget *parent, QLatin1StringView name, const QString &text, const QFont &font,
                     const QColor &colour)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setFont(font);
    form::setTextColour(label, colour);
    return label;
}

} // namespace

QuestionWindow::QuestionWindow(QLatin1StringView className, const QString &caption, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(className);
    setWindowTitle(caption);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(createHeader());
    Bevel1 = form::bevel(this);
    auto *bevelLayout = new QVBoxLayout(Bevel1);
    bevelLayout->setContentsMargins(4, 4, 4, 4);
    bevelLayout->addWidget(createInnerPanel());
    layout->addWidget(Bevel1, 1);
    layout->addWidget(createButtonRow());
    createHiddenLabels();

    Timer1 = named(new QTimer(this), QLatin1StringView("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &QuestionWindow::Timer1Timer);
    Timer1->start();
    // The first tick comes only after 100 ms; the clock and the status are right at once.
    QTimer::singleShot(0, this, &QuestionWindow::Timer1Timer);

    connect(OKBtn, &QPushButton::clicked, this, &QuestionWindow::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QuestionWindow::CancelBtnClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QuestionWindow::BitBtn1Click);
    OKBtn->setFocus();
}

QWidget *QuestionWindow::createHeader()
{
    auto *header = new QWidget(this);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    Label10 = captionLabel(header, QLatin1StringView("Label10"), QStringLiteral("Вопросы"),
                           form::font(QStringLiteral("Arial"), 16, form::Bold), maroon);
    QFont titleFont = form::font(QStringLiteral("Arial"), 16, form::Bold | form::Italic);
    titleFont.setUnderline(true);
    Label1 = captionLabel(header, QLatin1StringView("Label1"), QString(), titleFont, maroon);
    layout->addWidget(Label10);
    layout->addWidget(Label1, 1);
    return header;
}

QWidget *QuestionWindow::createInnerPanel()
{
    Panel1 = form::panel(this, QLatin1StringView("Panel1"));
    // Its own colour, so that the status colours only the window's surface around it.
    form::setBackground(Panel1, form::dialogColour());
    auto *layout = new QVBoxLayout(Panel1);

    auto *top = new QHBoxLayout;
    Memo1 = named(new QPlainTextEdit(Panel1), QLatin1StringView("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFixedHeight(105);
    Memo1->setMinimumWidth(200);
    Memo1->setMaximumWidth(425);
    Memo1->setFont(form::font(QStringLiteral("Thames"), 13, form::Bold));
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Base, QColor(0, 255, 255));
    palette.setColor(QPalette::Text, maroon);
    Memo1->setPalette(palette);
    top->addWidget(Memo1, 1);
    top->addWidget(createClock(), 0, Qt::AlignTop);
    layout->addLayout(top);

    m_optionArea = new QGridLayout;
    m_optionArea->setColumnStretch(1, 1);
    layout->addLayout(m_optionArea, 1);
    return Panel1;
}

QWidget *QuestionWindow::createClock()
{
    auto *clock = new QWidget(Panel1);
    auto *layout = new QGridLayout(clock);
    layout->setContentsMargins(0, 0, 0, 0);
    const QFont dateFont = form::font(QStringLiteral("Thames"), 12, form::Bold | form::Italic);
    Label9 = captionLabel(clock, QLatin1StringView("Label9"), QStringLiteral("Время"), dateFont, navy);
    Label2 = captionLabel(clock, QLatin1StringView("Label2"), QString(), dateFont, navy);
    Label11 = captionLabel(clock, QLatin1StringView("Label11"), QStringLiteral("Дата"), dateFont, navy);
    Label7 = captionLabel(clock, QLatin1StringView("Label7"), QString(), dateFont, navy);
    layout->addWidget(Label9, 0, 0);
    layout->addWidget(Label2, 0, 1);
    layout->addWidget(Label11, 1, 0);
    layout->addWidget(Label7, 1, 1);

    BitBtn1 = named(new QPushButton(artwork::glyph(u"help"), QStringLiteral("ПОМОЩЬ"), clock),
                    QLatin1StringView("BitBtn1"));
    BitBtn1->setFont(form::font(QStringLiteral("Arial"), 13, form::Bold));
    form::setTextColour(BitBtn1, QColor(0, 0, 255));
    BitBtn1->setFixedSize(99, 45);
    BitBtn1->setAutoDefault(false);
    layout->addWidget(BitBtn1, 2, 0, 1, 2, Qt::AlignHCenter);
    return clock;
}

QWidget *QuestionWindow::createButtonRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    Panel2 = form::panel(row, QLatin1StringView("Panel2"));
    form::setBackground(Panel2, QColor(128, 128, 64));
    Panel2->setFixedSize(111, 29);
    auto *statusLayout = new QVBoxLayout(Panel2);
    statusLayout->setContentsMargins(1, 1, 1, 1);
    Label6 = captionLabel(Panel2, QLatin1StringView("Label6"), QString(),
                          form::font(QStringLiteral("Arial"), 16, form::Bold), Qt::black);
    Label6->setAlignment(Qt::AlignCenter);
    statusLayout->addWidget(Label6);
    layout->addWidget(Panel2);
    layout->addStretch(1);

    const QFont buttonFont = form::font(QStringLiteral("Arial"), 16, form::Bold);
    // The first letter is a Latin capital O.
    OKBtn = named(new QPushButton(artwork::glyph(u"ok"), QStringLiteral("O") + QStringLiteral("ТВЕТ"), row),
                  QLatin1StringView("OKBtn"));
    OKBtn->setFont(buttonFont);
    form::setTextColour(OKBtn, QColor(223, 112, 0));
    OKBtn->setFixedSize(163, 37);
    OKBtn->setDefault(true);
    CancelBtn = named(new QPushButton(artwork::glyph(u"close"), QStringLiteral("ЗАКОНЧИТЬ"), row),
                      QLatin1StringView("CancelBtn"));
    CancelBtn->setFont(buttonFont);
    form::setTextColour(CancelBtn, QColor(255, 0, 0));
    CancelBtn->setFixedSize(151, 37);
    CancelBtn->setAutoDefault(false);
    layout->addWidget(OKBtn);
    layout->addWidget(CancelBtn);
    return row;
}

void QuestionWindow::createHiddenLabels()
{
    // Data carriers only: present, never shown.
    Label5 = named(new QLabel(this), QLatin1StringView("Label5"));
    Label3 = named(new QLabel(this), QLatin1StringView("Label3"));
    Label8 = named(new QLabel(this), QLatin1StringView("Label8"));
    Label4 = named(new QLabel(this), QLatin1StringView("Label4"));
    for (QLabel *label : {Label5, Label3, Label8, Label4})
        label->setVisible(false);
}

QCheckBox *QuestionWindow::createOptionBox()
{
    const int option = optionCount() + 1;
    auto *box = new QCheckBox(Panel1);
    box->setObjectName(QStringLiteral("CheckBox%1").arg(option));
    // `clicked` comes from the trainee only; the window's own unticking stays silent.
    connect(box, &QCheckBox::clicked, this, [this, option] { CheckBoxClick(option); });
    m_optionBoxes.append(box);
    return box;
}

void QuestionWindow::setFixedClientSize(int width, int height)
{
    setFixedSize(width, height);
}

void QuestionWindow::setSizeableOuterSize(int width, int height)
{
    // Outer sizes count 4-pixel borders and a 19-pixel caption bar.
    resize(width - 8, height - 27);
}

void QuestionWindow::setAnswerKey(const AnswerKey &key)
{
    Label5->setText(QString::number(key.key1));
    Label3->setText(keyText(key.key2));
    Label8->setText(keyText(key.key3));
}

void QuestionWindow::setQuestion(const QString &text)
{
    Memo1->setPlainText(text);
}

void QuestionWindow::setTitle(const QString &title)
{
    Label1->setText(title);
}

void QuestionWindow::setNumber(const QString &number)
{
    Label4->setText(number);
}

void QuestionWindow::CheckBoxClick(int option)
{
    tickHandling(option);
}

void QuestionWindow::OKBtnClick()
{
    verdict();
}

void QuestionWindow::CancelBtnClick()
{
    setColour(neutralColour()); // the text follows at the next tick
    emptyContent();
    untickAll();
    close();
}

void QuestionWindow::BitBtn1Click()
{
    THelp5 help(this);
    showModal(&help);
}

void QuestionWindow::Timer1Timer()
{
    Label2->setText(clockformat::currentLongTime());
    Label7->setText(clockformat::currentShortDate());
    statusUpkeep();
}

QColor QuestionWindow::statusColour() const
{
    return palette().color(QPalette::Window);
}

void QuestionWindow::setStatus(const QColor &colour, const QString &text)
{
    setColour(colour);
    Label6->setText(text);
}

void QuestionWindow::setColour(const QColor &colour)
{
    form::setBackground(this, colour);
}

int QuestionWindow::tickedCount() const
{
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
    for (int other = 1; other <= optionCount(); ++other) {
        if (other != option)
            m_optionBoxes[other - 1]->setCheckState(Qt::Unchecked);
    }
}

void QuestionWindow::verdict()
{
    int ticked = 0;
    for (int option = 1; option <= optionCount() && ticked == 0; ++option) {
        if (isTicked(option))
            ticked = option;
    }
    if (ticked == 0)
        return;
    const qint64 keys[] = {toNumber(Label5->text()), toNumber(Label3->text()), toNumber(Label8->text())};
    const bool right = std::find(std::begin(keys), std::end(keys), ticked) != std::end(keys);
    if (right)
        setStatus(rightColour(), rightText());
    else
        setStatus(wrongColour(), wrongText());
}

void QuestionWindow::statusUpkeep()
{
    if (tickedCount() == 0)
        setStatus(neutralColour(), neutralText());
}

void QuestionWindow::emptyContent()
{
    Memo1->clear();
}

void QuestionWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc presses "ЗАКОНЧИТЬ" rather than only hiding the window; Enter reaches the
    // default button "OТВЕТ" through QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelBtn->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace aos

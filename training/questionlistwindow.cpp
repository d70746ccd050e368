#include "training/questionlistwindow.h"

#include "bank/answerkey.h"
#include "bank/dialogtype.h"
#include "bank/numbers.h"
#include "platform/clockformat.h"
#include "platform/interaction.h"
#include "training/questionwindow.h"
#include "widgets/artwork.h"
#include "widgets/elidedlabel.h"
#include "widgets/formkit.h"
#include "widgets/statuspanels.h"
#include "widgets/windowregistry.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace aos {

using form::named;

namespace {

const QColor kMaroon(128, 0, 0);
const QColor kOlive(128, 128, 0);
const QColor kLightYellow(255, 255, 192);

// A count line may promise any number of questions; rows past the file's records are
// empty, and beyond this many of them the list stops rather than exhausting memory.
constexpr qint64 kMaxRows = 100000;

QTableWidgetItem *fixedCell(const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled); // text only: never selected, never edited
    cell->setBackground(kOlive);
    return cell;
}

QTableWidgetItem *questionCell(const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    cell->setToolTip(text);
    return cell;
}

QLabel *label(QWidget *parent, QLatin1StringView name, const QString &text = {})
{
    return named(new QLabel(text, parent), name);
}

} // namespace

QuestionListWindow::QuestionListWindow(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("2000 — Список вопросов"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(710, 447);
    // This font, and the grid's, are set as the window is first shown: the grid and the name
    // field, made in them, would load them at once.
    form::setFontWhenPolished(this, form::font(QStringLiteral("Thames"), 13, form::Bold | form::Italic));
    form::setTextColour(this, QColor(128, 0, 128));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 0);

    auto *heading = new QHBoxLayout;
    const QFont headingFont = form::font(QStringLiteral("Arial Black"), 17);
    questionsLabel = label(this, QLatin1StringView("Label1"), QStringLiteral("Вопросы"));
    ruleSetTitleLabel = label(this, QLatin1StringView("Label5"));
    for (QLabel *headingLabel : {questionsLabel, ruleSetTitleLabel}) {
        headingLabel->setFont(headingFont);
        form::setTextColour(headingLabel, kMaroon);
    }
    heading->addWidget(questionsLabel);
    heading->addWidget(ruleSetTitleLabel, 1);
    modeLabel = label(this, QLatin1StringView("Label15"));
    modeLabel->setFont(form::font(QStringLiteral("Arial"), 15, form::Bold));
    form::setTextColour(modeLabel, QColor(255, 0, 0));
    heading->addWidget(modeLabel);
    layout->addLayout(heading);

    createGrid();
    layout->addWidget(questionGrid, 1);

    chooseHintLabel = label(this, QLatin1StringView("Label3"),
                            QStringLiteral("Выберите вопрос и дважды кликните левой клавишей мыши"));
    keyboardHintLabel = label(this, QLatin1StringView("Label4"),
                              QStringLiteral("Перемешение по таблице возможно и с помощью клавиатуры (\"стрелок\")"));
    layout->addWidget(chooseHintLabel);
    layout->addWidget(keyboardHintLabel);
    layout->addWidget(createButtonRow());

    auto *footer = new QHBoxLayout;
    bankFileLabel = label(this, QLatin1StringView("Label16"));
    form::setTextColour(bankFileLabel, QColor(192, 192, 192)); // hardly visible on grey
    examineeNameLabel = named(new ElidedLabel(this), QLatin1StringView("Label6"));
    emptiedPlaceLabel = label(this, QLatin1StringView("position"), QStringLiteral("position"));
    emptiedPlaceLabel->hide();
    makerLabel = label(this, QLatin1StringView("Label14"), QStringLiteral("Лаборатория АСУ ТП"));
    footer->addWidget(bankFileLabel);
    footer->addWidget(examineeNameLabel, 1);
    footer->addWidget(makerLabel);
    layout->addLayout(footer);

    createStatusPanels();
    layout->addWidget(statusPanels);

    // Hidden labels the window keeps for its designed layout; only the relay label carries
    // anything (what the list hands on to the exam windows).
    examRelayLabel = named(new QLabel(this), QLatin1StringView("Label8"));
    examRelayLabel->hide();
    for (const char *spare :
         {"Label2", "Label7", "Label9", "Label10", "Label11", "Label12", "Label13", "Label17", "Label19"})
        named(new QLabel(this), QLatin1StringView(spare))->hide();

    clockTimer = named(new QTimer(this), QLatin1StringView("Timer1"));
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this, reporting(this, &QuestionListWindow::updateClock));
    clockTimer->start();
    updateClock();

    connect(answerButton, &QPushButton::clicked, this, reporting(this, &QuestionListWindow::openChosenQuestion));
    connect(closeButton, &QPushButton::clicked, this, reporting(this, &QuestionListWindow::closeWindow));
    prepare();
}

void QuestionListWindow::createGrid()
{
    // Its headers are hidden before it has a cell: a header measures the sections it gets.
    questionGrid = named(new QTableWidget(this), QLatin1StringView("StringGrid1"));
    questionGrid->setMinimumHeight(256);
    questionGrid->horizontalHeader()->hide();
    questionGrid->verticalHeader()->hide();
    questionGrid->setColumnCount(2);
    questionGrid->setRowCount(1);
    questionGrid->verticalHeader()->setDefaultSectionSize(24);
    questionGrid->setColumnWidth(0, 34);
    // The question column fills the view and no more, so that the number column never
    // scrolls out of sight; a question too long for a row ends in "…" and is read whole in
    // its question window or its tooltip.
    questionGrid->horizontalHeader()->setStretchLastSection(true);
    questionGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    questionGrid->setWordWrap(false);
    questionGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    questionGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    questionGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    form::setFontWhenPolished(questionGrid, form::font(QStringLiteral("Times New Roman"), 15, form::Bold));
    questionGrid->setToolTip(QStringLiteral("После выбора вопроса - нажмите кнопку \"ОТВЕТ\""));
    QPalette palette = questionGrid->palette();
    palette.setColor(QPalette::Base, kLightYellow);
    questionGrid->setPalette(palette);
    questionGrid->setItem(0, 0, fixedCell({}));
    questionGrid->setItem(0, 1, fixedCell({}));
    // Tab leaves the list for the buttons; arrows move within it.
    questionGrid->setTabKeyNavigation(false);

    // The heading stands in the grid's own header, which stays in view however far the list
    // is scrolled; row 0 keeps the heading's texts but is not shown.
    QHeaderView *heading = questionGrid->horizontalHeader();
    heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    QPalette headingColours = heading->palette();
    headingColours.setColor(QPalette::Button, kOlive);
    headingColours.setColor(QPalette::Window, kOlive);
    heading->setPalette(headingColours);
    questionGrid->setHorizontalHeaderLabels({QString(), QString()});
    questionGrid->setRowHidden(0, true);
    heading->show();

    // The highlighted row is the chosen one: the user moves the highlight with the mouse or
    // the arrow keys, and a fresh list highlights its first question; the heading row is
    // never chosen.
    const auto select = [this](int row) {
        if (row >= 1)
            selectCell(1, row);
    };
    connect(questionGrid, &QTableWidget::currentCellChanged, this, reporting([select](int row) { select(row); }));
    connect(questionGrid, &QTableWidget::cellPressed, this, reporting([select](int row) { select(row); }));
    // As the hint below the list says: a double click chooses the question and answers it.
    connect(questionGrid, &QTableWidget::cellDoubleClicked, this, reporting([this, select](int row) {
                if (row >= 1) {
                    select(row);
                    openChosenQuestion();
                }
            }));
}

QWidget *QuestionListWindow::createButtonRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    answerButton = named(new QPushButton(artwork::glyph(u"ok"), QStringLiteral("ОТВЕТИТЬ"), row),
                         QLatin1StringView("BitBtn2"));
    QFont answerFont = form::font(QStringLiteral("Arial"), 17, form::Bold);
    answerFont.setUnderline(true);
    answerButton->setFont(answerFont);
    answerButton->setToolTip(QStringLiteral("Запускает окно с вариатами ответов на выбранный вопрос"));
    answerButton->setFixedSize(172, 44);

    nameCaptionLabel = label(row, QLatin1StringView("Label18"), QStringLiteral("Ф.И.О."));
    examineeNameEdit = named(new QLineEdit(row), QLatin1StringView("Edit1"));
    form::setBackground(examineeNameEdit, QColor(0, 255, 255));
    QPalette palette = examineeNameEdit->palette();
    palette.setColor(QPalette::Base, QColor(0, 255, 255));
    examineeNameEdit->setPalette(palette);

    closeButton = named(new QPushButton(artwork::glyph(u"close"), QStringLiteral("ЗАКРЫТЬ"), row),
                        QLatin1StringView("BitBtn1"));
    closeButton->setFont(form::font(QStringLiteral("Arial"), 17, form::Bold));
    form::setTextColour(closeButton, QColor(255, 0, 0));
    closeButton->setFixedSize(172, 44);

    // Neither button is pressed by Enter.
    for (QPushButton *button : {answerButton, closeButton})
        button->setAutoDefault(false);

    layout->addWidget(answerButton);
    layout->addStretch(1);
    layout->addWidget(nameCaptionLabel);
    layout->addWidget(examineeNameEdit, 2);
    layout->addStretch(1);
    layout->addWidget(closeButton);
    return row;
}

void QuestionListWindow::createStatusPanels()
{
    statusPanels = named(new StatusPanels(this), QLatin1StringView("StatusBar1"));
    statusPanels->addPanel(150, Qt::AlignLeft, QStringLiteral("Химический цех"));
    statusPanels->addPanel(310, Qt::AlignLeft, QStringLiteral("! Ф.И.О. активно ТОЛЬКО в режиме экзамена !"));
    statusPanels->addPanel(55, Qt::AlignRight, QStringLiteral("Время:"));
    statusPanels->addPanel(50);
}

void QuestionListWindow::setListHeading(const QString &numberHeading, const QString &textHeading)
{
    questionGrid->item(0, 0)->setText(numberHeading);
    questionGrid->item(0, 1)->setText(textHeading);
    questionGrid->horizontalHeaderItem(0)->setText(numberHeading);
    questionGrid->horizontalHeaderItem(1)->setText(textHeading);
}

void QuestionListWindow::fillQuestions(const QuestionBank::Listing &listing)
{
    const qint64 rows = std::min(listing.count, kMaxRows);
    setRowCount(rows);
    for (int row = 1; row <= rows; ++row) {
        questionGrid->setItem(row, 0, fixedCell(QString::number(row)));
        questionGrid->setItem(row, 1,
                              questionCell(row <= listing.texts.size() ? listing.texts.at(row - 1) : QString()));
    }
    chooseHighlightedRow();
}

void QuestionListWindow::fillQuestions(const QStringList &texts, RowNumbers numbers)
{
    const qint64 rows = std::min<qint64>(texts.size(), kMaxRows);
    setRowCount(rows);
    for (int row = 1; row <= rows; ++row) {
        questionGrid->setItem(row, 0, fixedCell(numbers == RowNumbers::Numbered ? QString::number(row) : QString()));
        questionGrid->setItem(row, 1, questionCell(texts.at(row - 1)));
    }
    chooseHighlightedRow();
}

void QuestionListWindow::setRowCount(qint64 questions)
{
    // Quiet: the rows get their texts only after this, and the first one is chosen then.
    const QSignalBlocker quiet(questionGrid);
    questionGrid->setRowCount(int(questions) + 1);
    if (questions > 0)
        questionGrid->setCurrentCell(1, 1);
}

void QuestionListWindow::chooseHighlightedRow()
{
    const int row = questionGrid->currentRow();
    if (row >= 1)
        selectCell(1, row);
    else
        m_chosenText.clear();
}

void QuestionListWindow::clearChosenText()
{
    // Nothing highlighted either: what the list shows chosen is what it answers.
    {
        const QSignalBlocker quiet(questionGrid);
        questionGrid->setCurrentItem(nullptr);
        questionGrid->clearSelection();
    }
    m_chosenText.clear();
}

void QuestionListWindow::setMode(Mode mode)
{
    m_mode = mode;
    switch (mode) {
    case Mode::None:
        modeLabel->clear();
        break;
    case Mode::Training:
        modeLabel->setText(trainingMode());
        break;
    case Mode::Exam:
        modeLabel->setText(examMode());
        break;
    case Mode::ExamQuestionOpened:
        modeLabel->setText(QStringLiteral("-1"));
        break;
    }
}

void QuestionListWindow::setBankFile(const QString &bankFile)
{
    m_bankFile = bankFile;
    bankFileLabel->setText(bankFile);
}

void QuestionListWindow::setRuleSetTitle(const QString &title)
{
    m_ruleSetTitle = title;
    ruleSetTitleLabel->setText(title);
}

void QuestionListWindow::prepare()
{
    m_chosenText.clear();
}

void QuestionListWindow::selectCell(int column, int row)
{
    if (row >= 1 && questionGrid->currentRow() != row) {
        const QSignalBlocker quiet(questionGrid);
        questionGrid->setCurrentCell(row, column);
    }
    const QTableWidgetItem *cell = questionGrid->item(row, column);
    m_chosenText = cell ? cell->text() : QString();
    m_chosenNumber = QString::number(row);
}

void QuestionListWindow::openChosenQuestion()
{
    if (m_mode == Mode::Training && !m_chosenText.isEmpty()) {
        trainingDispatch();
    } else if (m_mode == Mode::Exam) {
        if (m_chosenText.isEmpty())
            interaction().showMessage(nothingChosenText());
        else
            Q_EMIT examQuestionChosen();
    }
}

void QuestionListWindow::trainingDispatch()
{
    const QuestionBank bank(m_bankFile);
    TextReader record = bank.openRecord(toNumber(m_chosenNumber));
    record.skipLines(1); // R1: the window shows the chosen text
    const DialogType *type = findDialogType(record.readLine());
    if (!type)
        return;
    const QString windowClass(type->trainingWindow);
    auto *window = qobject_cast<QuestionWindow *>(windows::instance(windowClass));
    if (!window)
        return;

    // Shown first: a key or a file that fails to load leaves it showing what it held.
    windows::showNonModal(windowClass);
    window->setAnswerKey(readAnswerKey(record));
    window->setQuestion(m_chosenText);
    window->setTitle(m_ruleSetTitle);
    window->setNumber(m_chosenNumber);
    for (int option = 1; option <= type->optionCount; ++option)
        window->fillOption(option, record.readLine());
}

void QuestionListWindow::closeWindow()
{
    close();
}

void QuestionListWindow::updateClock()
{
    statusPanels->setPanelText(3, clockformat::currentLongTime());
}

void QuestionListWindow::keyPressEvent(QKeyEvent *event)
{
    // Only "ЗАКРЫТЬ" closes the list.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    // Enter on a row answers it, as a double click does (the list passes Enter on).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == questionGrid) {
        openChosenQuestion();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace aos

/*
 * Shows a question list and hands the chosen question on for answering. Row 0 of StringGrid1 is a
 * fixed heading and rows 1 to n hold numbered questions. Moving to a row or pressing it stores its
 * text and number in m_chosenText and m_chosenNumber, which BitBtn2Click reads. The text of
 * Label15 picks training or exam handling, and in training the bank is opened from the path held
 * in Label16. Timer1 writes the time into the fourth status panel every second, and Escape is kept
 * from closing the dialog.
 */
#include "training/tform2.h"

#include "app/artwork.h"
#include "app/formkit.h"
#include "app/statuspanels.h"
#include "app/windowset.h"
#include "bank/answerkey.h"
#include "bank/dialogtype.h"
#include "bank/numbers.h"
#include "platform/clockformat.h"
#include "platform/interaction.h"
#include "training/questionwindow.h"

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

using aos::form::named;

namespace {

const QColor maroon(128, 0, 0);
const QColor olive(128, 128, 0);
const QColor lightYellow(255, 255, 192);

// A count line may promise any number of questions; rows past the file's records are
// empty, and beyond this many of them the list stops rather than exhausting memory.
constexpr qint64 kMaxRows = 100000;

// Cell for the heading row and the number column: olive and only enabled, so clicks land on it but
// it never becomes selected.
QTableWidgetItem *fixedCell(const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled); // text only: never selected, never edited
    cell->setBackground(olive);
    return cell;
}

// Question text cell: selectable so the row highlights, but without the editable flag, matching
// the grid's NoEditTriggers.
QTableWidgetItem *questionCell(const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

// Every label gets an object name; the text defaults to empty.
QLabel *label(QWidget *parent, QLatin1StringView name, const QString &text = {})
{
    return named(new QLabel(text, parent), name);
}

} // namespace

TForm2::TForm2(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("2000"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(710, 447);
    setFont(aos::form::font(QStringLiteral("Thames"), 13, aos::form::Bold | aos::form::Italic));
    aos::form::setTextColour(this, QColor(128, 0, 128));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 0);

    auto *heading = new QHBoxLayout;
    const QFont headingFont = aos::form::font(QStringLiteral("Arial Black"), 17);
    // Label1 is the fixed heading word; Label5 takes the stretch, and trainingDispatch uses its
    // text as the question window title.
    Label1 = label(this, QLatin1StringView("Label1"), QStringLiteral("Вопросы"));
    Label5 = label(this, QLatin1StringView("Label5"));
    for (QLabel *headingLabel : {Label1, Label5}) {
        headingLabel->setFont(headingFont);
        aos::form::setTextColour(headingLabel, maroon);
    }
    heading->addWidget(Label1);
    heading->addWidget(Label5, 1);
    // BitBtn2Click compares Label15's text with trainingMode() and examMode(), so this label
    // decides what the answer button does.
    Label15 = label(this, QLatin1StringView("Label15"));
    Label15->setFont(aos::form::font(QStringLiteral("Arial"), 15, aos::form::Bold));
    aos::form::setTextColour(Label15, QColor(255, 0, 0));
    heading->addWidget(Label15);
    layout->addLayout(heading);

    // createGrid and createButtonRow assign StringGrid1, BitBtn1, BitBtn2 and Edit1, so they run
    // before those pointers are added to the layout or connected.
    createGrid();
    layout->addWidget(StringGrid1, 1);

    Label3 = label(this, QLatin1StringView("Label3"),
                   QStringLiteral("Выберите вопрос и дважды кликните левой клавишей мыши"));
    Label4 = label(this, QLatin1StringView("Label4"),
                   QStringLiteral("Перемешение по таблице возможно и с помощью клавиатуры (\"стрелок\")"));
    layout->addWidget(Label3);
    layout->addWidget(Label4);
    layout->addWidget(createButtonRow());

    auto *footer = new QHBoxLayout;
    // Label16 holds the bank file path that trainingDispatch opens.
    Label16 = label(this, QLatin1StringView("Label16"));
    aos::form::setTextColour(Label16, QColor(192, 192, 192)); // hardly visible on grey
    Label6 = label(this, QLatin1StringView("Label6"));
    position = label(this, QLatin1StringView("position"), QStringLiteral("position"));
    position->hide();
    Label14 = label(this, QLatin1StringView("Label14"), QStringLiteral("Лаборатория АСУ ТП"));
    footer->addWidget(Label16);
    footer->addWidget(Label6, 1);
    footer->addWidget(Label14);
    layout->addLayout(footer);

    createStatusBar();
    layout->addWidget(StatusBar1);

    // Each listed member gets a hidden, named label, so every one of these pointers refers to a
    // widget even though none is shown.
    const struct {
        QLabel **label;
        const char *name;
    } spares[] = {{&Label2, "Label2"}, {&Label7, "Label7"},   {&Label8, "Label8"},   {&Label9, "Label9"},
                  {&Label10, "Label10"}, {&Label11, "Label11"}, {&Label12, "Label12"}, {&Label13, "Label13"},
                  {&Label17, "Label17"}, {&Label19, "Label19"}};
    for (const auto &spare : spares) {
        *spare.label = named(new QLabel(this), QLatin1StringView(spare.name));
        (*spare.label)->hide();
    }

    // Ticks once a second; the direct call right after start fills the clock panel at once instead
    // of after the first second.
    Timer1 = named(new QTimer(this), QLatin1StringView("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
    Timer1->start();
    Timer1Timer();

    connect(BitBtn2, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
    // Runs last and leaves no question chosen until the user selects a row.
    FormCreate();
}

void TForm2::createGrid()
{
    // Starts with one row, the heading at row 0, whose two cells are created here and later
    // retitled by setListHeading.
    StringGrid1 = named(new QTableWidget(1, 2, this), QLatin1StringView("StringGrid1"));
    StringGrid1->setMinimumHeight(256);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(24);
    StringGrid1->setColumnWidth(0, 34);
    // 34 pixels for the number and 736 for the question text.
    StringGrid1->setColumnWidth(1, 736);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setFont(aos::form::font(QStringLiteral("Times New Roman"), 15, aos::form::Bold));
    StringGrid1->setToolTip(QStringLiteral("После выбора вопроса - нажмите кнопку \"ОТВЕТ\""));
    QPalette palette = StringGrid1->palette();
    palette.setColor(QPalette::Base, lightYellow);
    StringGrid1->setPalette(palette);
    StringGrid1->setItem(0, 0, fixedCell({}));
    StringGrid1->setItem(0, 1, fixedCell({}));

    // A row counts as chosen when the user moves to it (mouse or arrow keys) or presses on
    // it, also when it is already the highlighted one; the heading row never does.
    const auto select = [this](int row) {
        if (row >= 1)
            StringGrid1SelectCell(1, row);
    };
    // currentCellChanged passes the new row first, so the lambda takes only that argument; both
    // signals always choose column 1, the text column. Example: pressing the number cell of row 3
    // calls StringGrid1SelectCell(1, 3), which stores row 3's question text and the number "3".
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [select](int row) { select(row); });
    connect(StringGrid1, &QTableWidget::cellPressed, this, [select](int row) { select(row); });
}

QWidget *TForm2::createButtonRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    BitBtn2 = named(new QPushButton(aos::artwork::glyph(u"ok"), QStringLiteral("ОТВЕТИТЬ"), row),
                    QLatin1StringView("BitBtn2"));
    QFont answerFont = aos::form::font(QStringLiteral("Arial"), 17, aos::form::Bold);
    answerFont.setUnderline(true);
    BitBtn2->setFont(answerFont);
    BitBtn2->setToolTip(QStringLiteral("Запускает окно с вариатами ответов на выбранный вопрос"));
    BitBtn2->setFixedSize(172, 44);

    // Edit1 is the name field; the status bar notes that it is active only in exam mode.
    Label18 = label(row, QLatin1StringView("Label18"), QStringLiteral("Ф.И.О."));
    Edit1 = named(new QLineEdit(row), QLatin1StringView("Edit1"));
    aos::form::setBackground(Edit1, QColor(0, 255, 255));
    QPalette palette = Edit1->palette();
    palette.setColor(QPalette::Base, QColor(0, 255, 255));
    Edit1->setPalette(palette);

    BitBtn1 = named(new QPushButton(aos::artwork::glyph(u"close"), QStringLiteral("ЗАКРЫТЬ"), row),
                    QLatin1StringView("BitBtn1"));
    BitBtn1->setFont(aos::form::font(QStringLiteral("Arial"), 17, aos::form::Bold));
    aos::form::setTextColour(BitBtn1, QColor(255, 0, 0));
    BitBtn1->setFixedSize(172, 44);

    // Neither button is pressed by Enter.
    for (QPushButton *button : {BitBtn2, BitBtn1})
        button->setAutoDefault(false);

    layout->addWidget(BitBtn2);
    layout->addStretch(1);
    layout->addWidget(Label18);
    layout->addWidget(Edit1, 2);
    layout->addStretch(1);
    layout->addWidget(BitBtn1);
    return row;
}

void TForm2::createStatusBar()
{
    StatusBar1 = named(new aos::StatusPanels(this), QLatin1StringView("StatusBar1"));
    StatusBar1->addPanel(150, Qt::AlignLeft, QStringLiteral("Химический цех"));
    StatusBar1->addPanel(310, Qt::AlignLeft, QStringLiteral("! Ф.И.О. активно ТОЛЬКО в режиме экзамена !"));
    StatusBar1->addPanel(55, Qt::AlignRight, QStringLiteral("Время:"));
    // The fourth panel, index 3, has no text here; Timer1Timer fills it with the time.
    StatusBar1->addPanel(50);
}

void TForm2::setListHeading(const QString &numberHeading, const QString &textHeading)
{
    // Relies on the heading cells made in createGrid; setRowCount keeps row 0 for any non-negative
    // count, so they stay present.
    StringGrid1->item(0, 0)->setText(numberHeading);
    StringGrid1->item(0, 1)->setText(textHeading);
}

void TForm2::fillQuestions(const aos::QuestionBank::Listing &listing)
{
    // Rows follow the count, not the texts read, and are capped at kMaxRows. With a count of 5 and
    // 3 texts, rows 4 and 5 show only their numbers.
    const qint64 rows = std::min(listing.count, kMaxRows);
    setRowCount(rows);
    for (int row = 1; row <= rows; ++row) {
        StringGrid1->setItem(row, 0, fixedCell(QString::number(row)));
        // Row r shows text r-1, because row 0 is the heading.
        StringGrid1->setItem(row, 1, questionCell(row <= listing.texts.size() ? listing.texts.at(row - 1) : QString()));
    }
}

void TForm2::fillQuestions(const QStringList &texts, RowNumbers numbers)
{
    // Here the number of rows comes from the texts themselves, still capped at kMaxRows.
    const qint64 rows = std::min<qint64>(texts.size(), kMaxRows);
    setRowCount(rows);
    for (int row = 1; row <= rows; ++row) {
        // RowNumbers::Numbered writes 1, 2, 3 and so on; any other value leaves the number column
        // blank.
        StringGrid1->setItem(row, 0, fixedCell(numbers == RowNumbers::Numbered ? QString::number(row) : QString()));
        StringGrid1->setItem(row, 1, questionCell(texts.at(row - 1)));
    }
}

void TForm2::setRowCount(qint64 questions)
{
    // The first question is highlighted, but only the user's own selection chooses it.
    const QSignalBlocker quiet(StringGrid1);
    // One extra row holds the heading, so 3 questions give 4 rows. Rows past the new count are
    // dropped with their cells, and the fill loops then replace the cells of rows 1 to n.
    StringGrid1->setRowCount(int(questions) + 1);
    // With no questions only the heading remains and nothing is highlighted.
    if (questions > 0)
        StringGrid1->setCurrentCell(1, 1);
}

void TForm2::FormCreate()
{
    // Both branches of BitBtn2Click treat an empty text as nothing chosen.
    m_chosenText.clear();
}

void TForm2::StringGrid1SelectCell(int column, int row)
{
    // item() may return null for a row without a cell; the text then stays empty and counts as no
    // choice.
    const QTableWidgetItem *cell = StringGrid1->item(row, column);
    m_chosenText = cell ? cell->text() : QString();
    // The row is also the question number, since questions start at row 1.
    m_chosenNumber = QString::number(row);
}

void TForm2::BitBtn2Click()
{
    // In training mode a click with nothing chosen does nothing; in exam mode it shows
    // nothingChosenText() instead. Any other Label15 text ignores the click.
    if (Label15->text() == trainingMode() && !m_chosenText.isEmpty()) {
        trainingDispatch();
    } else if (Label15->text() == examMode()) {
        if (m_chosenText.isEmpty())
            aos::interaction().showMessage(nothingChosenText());
        else
            examDispatch();
    }
}

void TForm2::trainingDispatch()
{
    // Opens the record of the chosen number in the bank named by Label16 and reads it line by
    // line, so the reads below must stay in this order.
    const aos::QuestionBank bank(Label16->text());
    aos::TextReader record = bank.openRecord(aos::toNumber(m_chosenNumber));
    record.skipLines(1); // R1: the window shows the chosen text
    // The next line names the dialog type. An unknown type, or a registry entry that is not a
    // QuestionWindow, ends the method here without showing anything.
    const aos::DialogType *type = aos::findDialogType(record.readLine());
    if (!type)
        return;
    const QString windowClass(type->trainingWindow);
    auto *window = qobject_cast<aos::QuestionWindow *>(aos::windows::instance(windowClass));
    if (!window)
        return;

    // Shown first: a key or a file that fails to load leaves it showing what it held.
    aos::windows::showNonModal(windowClass);
    // The answer key is read before the options, so the option lines are the ones that follow it
    // in the record.
    window->setAnswerKey(aos::readAnswerKey(record));
    window->setQuestion(m_chosenText);
    window->setTitle(Label5->text());
    window->setNumber(m_chosenNumber);
    // Reads exactly optionCount further lines, one per option: a type with 3 options fills options
    // 1, 2 and 3.
    for (int option = 1; option <= type->optionCount; ++option)
        window->fillOption(option, record.readLine());
}

void TForm2::BitBtn1Click()
{
    close();
}

void TForm2::Timer1Timer()
{
    // Index 3 is the fourth panel, the one after "Время:".
    StatusBar1->setPanelText(3, aos::clockformat::currentLongTime());
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    // Only "ЗАКРЫТЬ" closes the list.
    if (event->key() == Qt::Key_Escape) {
        // Returning here skips QDialog::keyPressEvent, whose Escape handling would reject and
        // close the dialog.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

/*
 * Main window of the question-bank editor. On the left is a searchable table of questions backed
 * by a BankDocument; on the right is a form with the question text, the dialog type, eight option
 * slots (right-answer box, text, file picker, thumbnail), the key line and the findings. Form
 * edits are written straight to the document through setLine or the other edit calls, so every
 * change is an undoable step. The document's lineChanged, findingsChanged and questionsRearranged
 * signals redraw the form, and QSignalBlocker keeps that redraw from writing back into the
 * document. The question shown is always the selection model's current row, or -1 when there is
 * none. The file actions (open, import, export, close) first call mayDiscardChanges, and saving
 * first refuses characters outside code page 1251 and asks for confirmation when findings exist.
 */
#include "editor/bankeditorwindow.h"

#include "bank/dialogtype.h"
#include "editor/answerticks.h"
#include "editor/bankcategories.h"
#include "editor/dialogtypedescription.h"
#include "editor/questionpreview.h"
#include "editor/singlelinetextedit.h"
#include "editor/slotthumbnail.h"
#include "exchange/bankquestions.h"
#include "exchange/conversion.h"
#include "platform/apperror.h"
#include "platform/interaction.h"
#include "platform/picture.h"
#include "training/questionwindow.h"
#include "widgets/designedlook.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace aos::editor {
namespace {

// Near the size the question windows give a picture (329 × 75), leaving the file name its room.
constexpr QSize kThumbnailSize(240, 55);
// Cap on the findings listed in the save confirmation. With 25 findings, the first 20 are shown as
// bullets, followed by "…и ещё 5.".
constexpr int kListedFindings = 20;

QString findingLine(const bankcheck::Finding &finding)
{
    return finding.line > 0 ? QStringLiteral("строка %1: %2").arg(finding.line).arg(finding.message) : finding.message;
}

} // namespace

// The order of construction matters. questionView must exist before createQuestionList puts it in
// its layout. createForm and createQuestionList create the fields that get event filters.
// createActions must run before eventFilter or showQuestion use the actions.
BankEditorWindow::BankEditorWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_document(new BankDocument(this))
{
    setObjectName(QStringLiteral("BankEditorWindow"));
    setWindowTitle(QStringLiteral("Редактор вопросов"));
    form::applyDesignedLook(this);
    // Closing only hides this window, so it can be shown again with its document. openAt switches
    // deletion on for the separate windows it creates.
    setAttribute(Qt::WA_DeleteOnClose, false);

    questionView = new QTableView(this);
    questionView->setObjectName(QStringLiteral("QuestionList"));
    questionView->setModel(m_document);
    // Whole rows, one at a time, and no editing in place: the table only chooses which question
    // the form shows.
    questionView->setSelectionBehavior(QAbstractItemView::SelectRows);
    questionView->setSelectionMode(QAbstractItemView::SingleSelection);
    questionView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    questionView->setWordWrap(false);
    questionView->setTextElideMode(Qt::ElideRight);
    questionView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    questionView->verticalHeader()->hide();
    // Fixed row heights: a view of ten thousand questions does not measure each one.
    questionView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font height plus 6 px tall, the same for every row.
    questionView->verticalHeader()->setDefaultSectionSize(questionView->fontMetrics().height() + 6);
    questionView->horizontalHeader()->setSectionResizeMode(BankDocument::NumberColumn, QHeaderView::Fixed);
    questionView->horizontalHeader()->setSectionResizeMode(BankDocument::TypeColumn, QHeaderView::Fixed);
    questionView->horizontalHeader()->setStretchLastSection(true);
    // The number column is wide enough for five digits, and the type column for a long dialog type
    // name plus 12 px. Both are fixed, so the text column takes the rest.
    questionView->setColumnWidth(BankDocument::NumberColumn,
                                 questionView->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    questionView->setColumnWidth(BankDocument::TypeColumn,
                                 questionView->fontMetrics().horizontalAdvance(QStringLiteral("Basic_Dialog3_short"))
                                     + 12);

    // The form scrolls only vertically and resizes with the area, so its fields always take the
    // area's width.
    auto *form = new QScrollArea(this);
    form->setWidget(createForm());
    form->setWidgetResizable(true);
    form->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form->setFrameShape(QFrame::NoFrame);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(createQuestionList());
    splitter->addWidget(form);
    // The list and form share the width 2:3, starting at 420 and 580 px. Neither side can be
    // collapsed to nothing.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({420, 580});
    splitter->setChildrenCollapsible(false);
    setCentralWidget(splitter);
    createActions();
    // These filters let eventFilter hand the window's shortcuts to its actions and let Esc leave
    // the search.
    questionEdit->installEventFilter(this);
    searchEdit->installEventFilter(this);
    for (SingleLineTextEdit *edit : slotEdits)
        edit->installEventFilter(this);
    statusBar()->setObjectName(QStringLiteral("EditorStatusBar"));
    resize(1000, 700);

    // Any change of the current row redraws the whole form for the new question.
    connect(questionView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            reporting([this](const QModelIndex &, const QModelIndex &) { showQuestion(); }));
    connect(m_document, &BankDocument::lineChanged, this, reporting(this, &BankEditorWindow::showLine));
    connect(m_document, &BankDocument::findingsChanged, this, reporting(this, &BankEditorWindow::showFindings));
    // After an add, remove or move, a bank that has questions but none current gets its first
    // question selected before the form is redrawn.
    connect(m_document, &BankDocument::questionsRearranged, this, reporting([this] {
                if (currentQuestion() < 0 && m_document->questionCount() > 0)
                    selectQuestion(0);
                showQuestion();
            }));
    // A question that comes back (an undone delete, a redone add) is the one shown.
    connect(m_document, &QAbstractItemModel::rowsInserted, this,
            reporting([this](const QModelIndex &, int first, int) { selectQuestion(first); }));
    // The title's "*" follows the undo stack: it goes away on save and also when undo returns to
    // the saved state.
    connect(m_document->undoStack(), &QUndoStack::cleanChanged, this, reporting([this](bool) { updateTitle(); }));
    // With nothing open yet, this disables the fields and shows the "open a bank" summary.
    showQuestion();
}

BankEditorWindow::~BankEditorWindow()
{
    // The document and its undo stack go after this window's own parts: what they signal
    // while they go must not reach it.
    disconnect(m_document->undoStack(), nullptr, this, nullptr);
    disconnect(m_document, nullptr, this, nullptr);
}

// Builds the search row (field plus a status such as "2 из 3") above the question table. The table
// is reparented into this panel by the layout.
QWidget *BankEditorWindow::createQuestionList()
{
    auto *panel = new QWidget(this);
    searchEdit = new QLineEdit(panel);
    searchEdit->setObjectName(QStringLiteral("QuestionSearch"));
    searchEdit->setPlaceholderText(QStringLiteral("Найти вопрос по тексту (Ctrl+F, далее — F3)"));
    searchEdit->setClearButtonEnabled(true);
    searchStatus = new QLabel(panel);
    searchStatus->setObjectName(QStringLiteral("SearchStatus"));
    // The status label is wide enough for its longest text, so the search field does not jump when
    // the status changes.
    searchStatus->setMinimumWidth(searchStatus->fontMetrics().horizontalAdvance(QStringLiteral("не найдено")) + 8);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(searchEdit, 1);
    searchRow->addWidget(searchStatus);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(searchRow);
    layout->addWidget(questionView, 1);

    // Each key typed finds the first question holding the text from the one shown on, so the
    // question shown stays while it still holds it; Enter goes on to the next.
    connect(searchEdit, &QLineEdit::textEdited, this, reporting([this](const QString &) { findQuestion(0); }));
    // Enter in the search field moves to the next match after the one shown, wrapping at the end.
    connect(searchEdit, &QLineEdit::returnPressed, this, reporting([this] { findQuestion(+1); }));
    return panel;
}

// Builds the File, Edit and View menus and the toolbar. Every action is connected here, and
// eventFilter and showQuestion rely on these action pointers afterwards.
void BankEditorWindow::createActions()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Файл"));
    QMenu *categories = file->addMenu(QStringLiteral("Открыть банк &категории"));
    // One entry per bank category. Its file name is captured by value for the slot.
    for (const BankCategory &category : bankCategories()) {
        QAction *open = categories->addAction(QStringLiteral("%1 (%2)").arg(category.caption, category.fileName));
        connect(open, &QAction::triggered, this,
                reporting([this, fileName = category.fileName] { openCategory(fileName); }));
    }
    openFileAction = file->addAction(QStringLiteral("&Открыть файл…"));
    openFileAction->setShortcut(QKeySequence::Open);
    connect(openFileAction, &QAction::triggered, this, reporting(this, &BankEditorWindow::chooseFile));
    saveAction = file->addAction(QStringLiteral("&Сохранить"));
    saveAction->setShortcut(QKeySequence::Save);
    connect(saveAction, &QAction::triggered, this, reporting([this] { saveBank(); }));
    file->addSeparator();
    importAction = file->addAction(QStringLiteral("&Импорт из GIFT или Moodle XML в новый банк…"));
    connect(importAction, &QAction::triggered, this, reporting(this, &BankEditorWindow::chooseImport));
    QMenu *importInto = file->addMenu(QStringLiteral("&Добавить вопросы из GIFT или Moodle XML в банк категории"));
    importInto->setObjectName(QStringLiteral("ImportIntoCategoryMenu"));
    for (const BankCategory &category : bankCategories()) {
        QAction *into = importInto->addAction(QStringLiteral("%1 (%2)…").arg(category.caption, category.fileName));
        connect(into, &QAction::triggered, this,
                reporting([this, fileName = category.fileName] { chooseImportInto(fileName); }));
    }
    exportAction = file->addAction(QStringLiteral("&Экспорт в GIFT или Moodle XML…"));
    connect(exportAction, &QAction::triggered, this, reporting(this, &BankEditorWindow::chooseExport));
    file->addSeparator();
    QAction *close = file->addAction(QStringLiteral("&Закрыть"));
    connect(close, &QAction::triggered, this, reporting([this] { this->close(); }));

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Правка"));
    // The undo and redo actions come from the document's QUndoStack, so their enabled state and
    // text follow the stack.
    undoAction = m_document->undoStack()->createUndoAction(this, QStringLiteral("Отменить"));
    undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction = m_document->undoStack()->createRedoAction(this, QStringLiteral("Повторить"));
    // Redo answers both Ctrl+Y and Ctrl+Shift+Z. eventFilter checks every shortcut in the list,
    // not only the first.
    redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(undoAction);
    edit->addAction(redoAction);
    edit->addSeparator();
    addAction = edit->addAction(QStringLiteral("&Добавить вопрос"));
    addAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    duplicateAction = edit->addAction(QStringLiteral("Д&ублировать вопрос"));
    duplicateAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    removeAction = edit->addAction(QStringLiteral("Удал&ить вопрос"));
    removeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    moveUpAction = edit->addAction(QStringLiteral("В&верх"));
    moveUpAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    moveDownAction = edit->addAction(QStringLiteral("В&низ"));
    moveDownAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    connect(addAction, &QAction::triggered, this, reporting(this, &BankEditorWindow::addQuestion));
    connect(duplicateAction, &QAction::triggered, this, reporting(this, &BankEditorWindow::duplicateQuestion));
    connect(removeAction, &QAction::triggered, this, reporting(this, &BankEditorWindow::removeQuestion));
    connect(moveUpAction, &QAction::triggered, this, reporting([this] { moveQuestion(-1); }));
    connect(moveDownAction, &QAction::triggered, this, reporting([this] { moveQuestion(+1); }));

    edit->addSeparator();
    findAction = edit->addAction(QStringLiteral("&Найти…"));
    findAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    findNextAction = edit->addAction(QStringLiteral("Найти &далее"));
    findNextAction->setShortcut(QKeySequence(Qt::Key_F3));
    findPreviousAction = edit->addAction(QStringLiteral("Найти &ранее"));
    findPreviousAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(findAction, &QAction::triggered, this, reporting([this] {
                searchEdit->setFocus(Qt::ShortcutFocusReason);
                searchEdit->selectAll();
            }));
    connect(findNextAction, &QAction::triggered, this, reporting([this] { findQuestion(+1); }));
    connect(findPreviousAction, &QAction::triggered, this, reporting([this] { findQuestion(-1); }));

    QMenu *view = menuBar()->addMenu(QStringLiteral("&Вид"));
    previewAction = view->addAction(QStringLiteral("&Предпросмотр вопроса"));
    previewAction->setShortcut(QKeySequence(Qt::Key_F5));
    connect(previewAction, &QAction::triggered, this, reporting([this] { previewCurrentQuestion(); }));

    QToolBar *tools = addToolBar(QStringLiteral("Вопросы"));
    tools->setObjectName(QStringLiteral("EditorToolBar"));
    tools->setMovable(false);
    for (QAction *action : {saveAction, undoAction, redoAction, addAction, duplicateAction, removeAction, moveUpAction,
                            moveDownAction, previewAction})
        tools->addAction(action);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The toolbar shows short names. Each tooltip adds the first shortcut in native text, e.g.
    // "Повторить (Ctrl+Y)" for redo.
    const std::pair<QAction *, QString> shortNames[] = {
        {saveAction, QStringLiteral("Сохранить")},   {undoAction, QStringLiteral("Отменить")},
        {redoAction, QStringLiteral("Повторить")},   {addAction, QStringLiteral("Добавить")},
        {duplicateAction, QStringLiteral("Копия")},  {removeAction, QStringLiteral("Удалить")},
        {moveUpAction, QStringLiteral("Вверх")},     {moveDownAction, QStringLiteral("Вниз")},
        {previewAction, QStringLiteral("Просмотр")},
    };
    for (const auto &[action, name] : shortNames) {
        action->setIconText(name);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(name, action->shortcut().toString(QKeySequence::NativeText)));
    }
}

bool BankEditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The fields would take Ctrl+Z and the other keys of the window's actions for their own
    // editing: the bank's undo, not a field's, must answer them.
    if (event->type() == QEvent::ShortcutOverride) {
        // The pressed keys become a QKeySequence so they can be compared with each action's
        // shortcut list.
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *action :
             {undoAction, redoAction, saveAction, addAction, duplicateAction, removeAction, moveUpAction,
              moveDownAction, previewAction, findAction, findNextAction, findPreviousAction}) {
            // Ignoring the ShortcutOverride tells Qt the field does not want the key, so it fires
            // as the action's shortcut. Returning true stops the field from claiming it first.
            if (action->shortcuts().contains(pressed)) {
                event->ignore();
                return true;
            }
        }
    }
    // Esc leaves the search for the list, at the question found.
    if (watched == searchEdit && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Handled here, so the line edit never sees the Esc. The table keeps the question the
        // search selected.
        questionView->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Every other event goes its usual way.
    return QMainWindow::eventFilter(watched, event);
}

// Grid rows: 0–1 question text, 2 dialog type, 3 column headings, 4–11 the eight slots, 12 key
// line, 13 key rule, 14 summary, 15 findings list. Column 1, the slot text, takes the spare width,
// and row 15 the spare height.
QWidget *BankEditorWindow::createForm()
{
    auto *form = new QWidget(this);
    auto *grid = new QGridLayout(form);
    grid->setColumnStretch(1, 1);

    auto *textLabel = new QLabel(QStringLiteral("&Текст вопроса:"), form);
    questionEdit = new SingleLineTextEdit(form);
    questionEdit->setObjectName(QStringLiteral("QuestionText"));
    questionEdit->setLineRange(2, 6);
    textLabel->setBuddy(questionEdit);
    grid->addWidget(textLabel, 0, 0, 1, 4);
    grid->addWidget(questionEdit, 1, 0, 1, 4);

    auto *typeLabel = new QLabel(QStringLiteral("Т&ип диалога:"), form);
    typeBox = new QComboBox(form);
    typeBox->setObjectName(QStringLiteral("DialogType"));
    // The caption says what the type asks; the item's data is the name the file holds.
    for (const DialogType &type : dialogTypes())
        typeBox->addItem(dialogTypeCaption(type), QString(type.name));
    // As wide as the form, not as its longest caption: the form never scrolls sideways.
    typeBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    typeBox->setMinimumContentsLength(24);
    typeLabel->setBuddy(typeBox);
    grid->addWidget(typeLabel, 2, 0);
    grid->addWidget(typeBox, 2, 1, 1, 3);

    auto *rightHeading = new QLabel(QStringLiteral("Верно"), form);
    auto *slotHeading = new QLabel(QStringLiteral("Варианты ответа"), form);
    slotHeading->setObjectName(QStringLiteral("SlotHeading"));
    grid->addWidget(rightHeading, 3, 0);
    grid->addWidget(slotHeading, 3, 1, 1, 3);
    // Slot n (0-based) sits in grid row 4 + n. Its box is labelled "&n+1", so Alt+1 to Alt+8 tick
    // the boxes.
    for (int slot = 0; slot < kSlots; ++slot) {
        const int row = 4 + slot;
        rightBoxes[size_t(slot)] = new QCheckBox(QStringLiteral("&%1").arg(slot + 1), form);
        rightBoxes[size_t(slot)]->setObjectName(QStringLiteral("Right%1").arg(slot + 1));
        rightBoxes[size_t(slot)]->setToolTip(QStringLiteral("Правильный ответ (Alt+%1)").arg(slot + 1));
        // A long option wraps and the box grows with it, rather than hiding its end sideways.
        slotEdits[size_t(slot)] = new SingleLineTextEdit(form);
        slotEdits[size_t(slot)]->setObjectName(QStringLiteral("Slot%1").arg(slot + 1));
        slotEdits[size_t(slot)]->setLineRange(1, 4);
        pickButtons[size_t(slot)] = new QToolButton(form);
        pickButtons[size_t(slot)]->setObjectName(QStringLiteral("Pick%1").arg(slot + 1));
        pickButtons[size_t(slot)]->setText(QStringLiteral("…"));
        pickButtons[size_t(slot)]->setToolTip(QStringLiteral("Выбрать файл"));
        thumbnails[size_t(slot)] = new QLabel(form);
        thumbnails[size_t(slot)]->setObjectName(QStringLiteral("Thumbnail%1").arg(slot + 1));
        thumbnails[size_t(slot)]->setFixedSize(kThumbnailSize);
        thumbnails[size_t(slot)]->setAlignment(Qt::AlignCenter);
        thumbnails[size_t(slot)]->setWordWrap(true);
        grid->addWidget(rightBoxes[size_t(slot)], row, 0);
        grid->addWidget(slotEdits[size_t(slot)], row, 1);
        grid->addWidget(pickButtons[size_t(slot)], row, 2);
        grid->addWidget(thumbnails[size_t(slot)], row, 3);

        // clicked fires only on the user's action, not on the setChecked calls in updateSlotRows
        // and toggleRight. So redrawing the ticks never writes a key line.
        connect(rightBoxes[size_t(slot)], &QCheckBox::clicked, this,
                reporting([this, slot](bool) { toggleRight(slot); }));
        // Every keystroke in a slot writes that slot's line to the document as one edit. The guard
        // drops changes made while no question is current. showLine sets the text back under a
        // QSignalBlocker, so this does not loop.
        connect(slotEdits[size_t(slot)], &QPlainTextEdit::textChanged, this, reporting([this, slot] {
                    if (currentQuestion() >= 0)
                        m_document->setLine(currentQuestion(), FirstSlotLine + slot,
                                            slotEdits[size_t(slot)]->toPlainText());
                }));
        connect(pickButtons[size_t(slot)], &QToolButton::clicked, this, reporting([this, slot] { pickFile(slot); }));
    }

    // Shows the key line exactly as the file will hold it. The rule label below explains how to
    // tick for the current type.
    keyLabel = new QLabel(form);
    keyLabel->setObjectName(QStringLiteral("KeyLine"));
    keyRuleLabel = new QLabel(form);
    keyRuleLabel->setObjectName(QStringLiteral("KeyRule"));
    keyRuleLabel->setWordWrap(true);
    grid->addWidget(keyLabel, 12, 0, 1, 4);
    grid->addWidget(keyRuleLabel, 13, 0, 1, 4);

    findingsSummary = new QLabel(form);
    findingsSummary->setObjectName(QStringLiteral("FindingsSummary"));
    findingsSummary->setWordWrap(true);
    findingsList = new QListWidget(form);
    findingsList->setObjectName(QStringLiteral("Findings"));
    findingsList->setWordWrap(true);
    findingsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list keeps at least 90 px and relays out its wrapped items when its width changes.
    findingsList->setMinimumHeight(90);
    findingsList->setResizeMode(QListView::Adjust);
    grid->addWidget(findingsSummary, 14, 0, 1, 4);
    grid->addWidget(findingsList, 15, 0, 1, 4);
    grid->setRowStretch(15, 1);

    // The question text is written back on every change, in the same way and with the same guard
    // as the slots.
    connect(questionEdit, &QPlainTextEdit::textChanged, this, reporting([this] {
                if (currentQuestion() >= 0)
                    m_document->setLine(currentQuestion(), TextLine, questionEdit->toPlainText());
            }));
    // activated, unlike currentIndexChanged, is not emitted by the setCurrentIndex call in
    // showLine, so only the user's choice changes the type.
    connect(typeBox, &QComboBox::activated, this, reporting(this, &BankEditorWindow::changeType));
    connect(findingsList, &QListWidget::itemActivated, this, reporting([this](QListWidgetItem *item) {
                const int line = item->data(Qt::UserRole).toInt();
                QWidget *field = line == TextLine   ? static_cast<QWidget *>(questionEdit)
                                 : line == TypeLine ? static_cast<QWidget *>(typeBox)
                                 : line == KeyLine  ? static_cast<QWidget *>(rightBoxes[0])
                                 : line > KeyLine   ? static_cast<QWidget *>(slotEdits[size_t(line - FirstSlotLine)])
                                                    : nullptr;
                if (field)
                    field->setFocus();
            }));
    return form;
}

// If open throws, nothing below runs and the window keeps what it showed. Otherwise the title, the
// first question and the findings are brought up to date for the new bank.
void BankEditorWindow::openBank(const QString &fileName)
{
    m_document->open(fileName);
    updateTitle();
    if (m_document->questionCount() > 0)
        selectQuestion(0);
    showQuestion();
    showFindings();
}

// The category bank opens only once the user has saved the edits or agreed to drop them.
void BankEditorWindow::openCategory(const QString &fileName)
{
    if (mayDiscardChanges())
        openBank(fileName);
}

void BankEditorWindow::chooseFile()
{
    if (!mayDiscardChanges())
        return;
    const QString fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Открыть банк вопросов"),
                                                          QDir::currentPath(),
                                                          QStringLiteral("Банки вопросов (*.txt);;Все файлы (*)"));
    // The chosen path is kept relative to the current directory, as the category file names are.
    if (!fileName.isEmpty())
        openBank(QDir::current().relativeFilePath(fileName));
}

// Two dialogs in turn. The new bank's name defaults to the source's base name with .txt, e.g.
// quiz.gift → quiz.txt. Cancelling either one does nothing.
void BankEditorWindow::chooseImport()
{
    if (!mayDiscardChanges())
        return;
    const QString source = QFileDialog::getOpenFileName(this, QStringLiteral("Импорт вопросов"), QDir::currentPath(),
                                                        QStringLiteral("GIFT и Moodle XML (*.gift *.xml)"));
    if (source.isEmpty())
        return;
    const QString bank = QFileDialog::getSaveFileName(this, QStringLiteral("Новый банк вопросов"),
                                                      QFileInfo(source).completeBaseName() + QStringLiteral(".txt"),
                                                      QStringLiteral("Банки вопросов (*.txt)"));
    if (!bank.isEmpty())
        importQuestions(source, QDir::current().relativeFilePath(bank));
}

void BankEditorWindow::importQuestions(const QString &source, const QString &bank)
{
    // The conversion writes the bank file, which is then opened. A failure thrown by either step
    // leaves the current bank shown.
    const exchange::ConversionReport report = exchange::convert(source, bank);
    openBank(bank);
    // Questions left out, and those taken otherwise than written (weights, links, a file read
    // as code page 1251), are the instructor's to know.
    if (!report.skipped.isEmpty() || !report.notes.isEmpty())
        interaction().showMessage(exchange::reportLines(report).join(u'\n'));
}

// Asks about unsaved edits first, because appendImportedQuestions reopens the bank from disk.
void BankEditorWindow::chooseImportInto(const QString &bank)
{
    if (!mayDiscardChanges())
        return;
    const QString source = QFileDialog::getOpenFileName(this, QStringLiteral("Добавить вопросы в %1").arg(bank),
                                                        QDir::currentPath(),
                                                        QStringLiteral("GIFT и Moodle XML (*.gift *.xml)"));
    if (!source.isEmpty())
        appendImportedQuestions(source, bank);
}

void BankEditorWindow::appendImportedQuestions(const QString &source, const QString &bank)
{
    // Read afresh: edits the user chose not to save are not carried into the bank.
    openBank(bank);
    // The import is given the bank's own folder.
    const exchange::ImportResult imported = exchange::importQuestions(source,
                                                                      QFileInfo(m_document->fileName()).absoluteDir());
    // Each imported question becomes the 11 lines of a record: text, type, key built from its
    // answer key, then the eight slots.
    QList<RecordLines> records;
    for (const exchange::BankQuestion &question : imported.questions) {
        RecordLines lines;
        lines[TextLine] = question.text;
        lines[TypeLine] = question.dialogType;
        lines[KeyLine] = exchange::keyLine(question.key);
        for (int slot = 0; slot < kSlots; ++slot)
            lines[size_t(FirstSlotLine + slot)] = question.slots[size_t(slot)];
        records.append(lines);
    }
    // The row the first new question will have. In a bank of 40 questions, the new ones are rows
    // 40–44, and the message says "с № 41".
    const int first = m_document->questionCount();
    // All the new questions form one undo step named after the source file, so one Ctrl+Z removes
    // them all.
    m_document->appendQuestions(records, QStringLiteral("Вопросы из %1").arg(QFileInfo(source).fileName()));
    QStringList report = exchange::noteLines(imported.skipped, imported.notes);
    if (records.isEmpty()) {
        report.append(QStringLiteral("В банк %1 не добавлено ни одного вопроса.").arg(bank));
    } else {
        selectQuestion(first);
        // saveBank can refuse, because of unencodable characters or findings the user would not
        // save with. The questions then stay added but unsaved, and the message says how to fix or
        // undo them.
        const bool saved = saveBank();
        report.append(
            (saved ? QStringLiteral("В банк %1 добавлено и сохранено вопросов: %2 (с № %3).")
                   : QStringLiteral("В банк %1 добавлено вопросов: %2 (с № %3), но банк ещё не сохранён: исправьте "
                                    "их и сохраните банк (Ctrl+S) или отмените добавление (Ctrl+Z)."))
                .arg(bank)
                .arg(records.size())
                .arg(first + 1));
    }
    interaction().showMessage(report.join(u'\n'));
}

// The export name defaults to the bank's base name with .xml. exportQuestions saves unsaved edits
// first.
void BankEditorWindow::chooseExport()
{
    const QString output = QFileDialog::getSaveFileName(this, QStringLiteral("Экспорт вопросов"),
                                                        QFileInfo(m_document->fileName()).completeBaseName()
                                                            + QStringLiteral(".xml"),
                                                        QStringLiteral("Moodle XML (*.xml);;GIFT (*.gift)"));
    if (!output.isEmpty())
        exportQuestions(output);
}

void BankEditorWindow::exportQuestions(const QString &output)
{
    // The export reads the bank file from disk, so edits must be saved first. If saving is
    // refused, nothing is exported.
    if (m_document->isModified() && !saveBank())
        return;
    // GIFT cannot carry every question (a formula that shows a picture): say which it left out.
    const exchange::ConversionReport report = exchange::convert(m_document->fileName(), output);
    if (!report.skipped.isEmpty())
        interaction().showMessage(exchange::reportLines(report).join(u'\n'));
}

// Message for the save confirmation: a heading with the total, up to kListedFindings bullets, a
// count of the rest, and the question.
QString BankEditorWindow::confirmSavingText(const QList<bankcheck::Finding> &findings)
{
    QStringList lines{QStringLiteral("Проверка нашла в банке замечания (%1):").arg(findings.size())};
    for (qsizetype i = 0; i < findings.size() && i < kListedFindings; ++i)
        lines.append(QStringLiteral("• ") + findingLine(findings[i]));
    if (findings.size() > kListedFindings)
        lines.append(QStringLiteral("…и ещё %1.").arg(findings.size() - kListedFindings));
    lines.append(QStringLiteral("Сохранить банк с этими замечаниями?"));
    return lines.join(u'\n');
}

// Saving without an open bank does nothing. Unencodable characters block the save with no way to
// override, while findings only need a yes. Returns whether the file was written; a failure thrown
// by save() passes on to the caller.
bool BankEditorWindow::saveBank()
{
    if (m_document->fileName().isEmpty())
        return false;
    const QStringList unencodable = m_document->unencodableCharacters();
    if (!unencodable.isEmpty()) {
        interaction().showMessage(
            QStringLiteral("Банк не сохранён: этих символов нет в кодировке файла (1251), замените их:\n")
            + unencodable.join(u'\n'));
        return false;
    }
    const QList<bankcheck::Finding> findings = m_document->allFindings();
    if (!findings.isEmpty() && !interaction().askYesNo(confirmSavingText(findings)))
        return false;
    m_document->save();
    // Names the bank and its backup for 5 seconds.
    statusBar()->showMessage(
        QStringLiteral("Банк сохранён: %1 (прежний — в %2)")
            .arg(m_document->fileName(), QFileInfo(BankDocument::backupName(m_document->fileName())).fileName()),
        5000);
    return true;
}

// The row of the selection model's current index, or -1 when the index is invalid (no bank, an
// empty bank, or nothing selected).
int BankEditorWindow::currentQuestion() const
{
    const QModelIndex current = questionView->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// The unique_ptr deletes the window if openBank throws. After release, WA_DeleteOnClose lets the
// shown window free itself when closed.
BankEditorWindow *BankEditorWindow::openAt(const QString &fileName, int row, QWidget *parent)
{
    auto editor = std::make_unique<BankEditorWindow>(parent);
    // A top-level window of its own, even though it has a parent.
    editor->setWindowFlag(Qt::Window);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->openBank(fileName);
    editor->selectQuestion(row);
    editor->show();
    editor->raise();
    return editor.release();
}

// Makes row current and selected as a whole row, then scrolls it into view. The current-row change
// makes showQuestion redraw the form.
void BankEditorWindow::selectQuestion(int row)
{
    const QModelIndex index = m_document->index(row, BankDocument::TextColumn);
    questionView->selectionModel()->setCurrentIndex(index,
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    questionView->scrollTo(index);
}

// Opens the current question as the training would show it, numbered from 1. Returns null when
// there is no question or its type opens no window.
QWidget *BankEditorWindow::previewCurrentQuestion()
{
    const int row = currentQuestion();
    if (row < 0)
        return nullptr;
    QuestionWindow *window = previewQuestion(m_document->lines(row), row + 1);
    if (!window)
        interaction().showMessage(QStringLiteral("Тип диалога «%1» не открывает окна — вопрос не показать.")
                                      .arg(m_document->lines(row)[TypeLine]));
    return window;
}

// step 0 stays on the current question while it still matches, +1 goes to the next match, -1 to
// the previous; both wrap around. This relies on matches being in ascending order.
void BankEditorWindow::findQuestion(int step)
{
    const QString text = searchEdit->text().trimmed();
    searchStatus->clear();
    setFieldMarked(searchEdit, false);
    if (text.isEmpty())
        return;
    const QList<int> matches = m_document->questionsContaining(text);
    if (matches.isEmpty()) {
        searchStatus->setText(QStringLiteral("не найдено"));
        setFieldMarked(searchEdit, true);
        return;
    }
    const int current = currentQuestion();
    qsizetype index = 0;
    if (step >= 0) {
        // With matches {2, 5, 9} and current 5: step 0 searches for 5 and stays on 5, and step +1
        // searches for 6 and gets 9. From 9, step +1 finds nothing and wraps to 2. With no current
        // question (-1), step 0 picks the first match.
        const auto at = std::lower_bound(matches.begin(), matches.end(), current + step);
        index = at == matches.end() ? 0 : at - matches.begin();
    } else {
        // With matches {2, 5, 9}, step -1 from 5 gets 2. From 2, the lower bound is the first
        // match, so the index becomes size - 1 and the search wraps to 9.
        const auto at = std::lower_bound(matches.begin(), matches.end(), current);
        index = (at == matches.begin() ? matches.end() : at) - matches.begin() - 1;
    }
    selectQuestion(matches[index]);
    searchStatus->setText(QStringLiteral("%1 из %2").arg(index + 1).arg(matches.size()));
}

// Redraws the whole form for the current question and enables the actions to match. Question
// actions need a current question, while add, save and export need only an open bank.
void BankEditorWindow::showQuestion()
{
    const int row = currentQuestion();
    const bool any = row >= 0;
    questionEdit->setEnabled(any);
    typeBox->setEnabled(any);
    for (QAction *action : {duplicateAction, removeAction, moveUpAction, moveDownAction, previewAction})
        action->setEnabled(any);
    searchEdit->setEnabled(m_document->questionCount() > 0);
    addAction->setEnabled(!m_document->fileName().isEmpty());
    saveAction->setEnabled(!m_document->fileName().isEmpty());
    exportAction->setEnabled(!m_document->fileName().isEmpty());
    if (!any) {
        // The fields are cleared under signal blockers, so their textChanged does not reach
        // setLine.
        const QSignalBlocker quiet(questionEdit);
        questionEdit->clear();
        for (SingleLineTextEdit *edit : slotEdits) {
            const QSignalBlocker quietSlot(edit);
            edit->clear();
        }
        updateSlotRows();
        showFindings();
        return;
    }
    // All 11 lines are shown, which also refreshes the type, ticks and thumbnails.
    for (int line = 0; line < kRecordLines; ++line)
        showLine(row, line);
    showFindings();
}

// Puts one line of the document into its field.
void BankEditorWindow::showLine(int row, int line)
{
    if (row != currentQuestion()) {
        // An undo or redo of an edit to another question brings that question up.
        selectQuestion(row);
        return;
    }
    const QString &value = m_document->lines(row)[size_t(line)];
    if (line == TextLine) {
        // Blocked so that putting the document's text into the field is not sent back as a new
        // edit.
        const QSignalBlocker quiet(questionEdit);
        questionEdit->setLine(value);
    } else if (line == TypeLine) {
        const QSignalBlocker quiet(typeBox);
        // A name the system does not know is shown as it stands, first in the list.
        if (typeBox->count() > int(dialogTypes().size()))
            typeBox->removeItem(0);
        if (!findDialogType(value))
            typeBox->insertItem(0, QStringLiteral("%1 — неизвестный тип, вопрос не откроется").arg(value), value);
        // An exact, case-sensitive match on the stored name. Either a known type or the extra item
        // just inserted is found.
        typeBox->setCurrentIndex(typeBox->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
        typeBox->setToolTip(typeBox->currentText());
        // The type decides how many slots show and whether they take files, so the slot rows are
        // rebuilt.
        updateSlotRows();
    } else if (line == KeyLine) {
        updateSlotRows();
    } else {
        const int slot = line - FirstSlotLine;
        const QSignalBlocker quiet(slotEdits[size_t(slot)]);
        slotEdits[size_t(slot)]->setLine(value);
        showThumbnail(slot);
    }
}

// Shows as many slot rows as the type has options, ticks the boxes from the key line, and sets the
// placeholders and the key rule. An unknown type shows all eight slots as text, and no question
// shows none.
void BankEditorWindow::updateSlotRows()
{
    const int row = currentQuestion();
    const DialogType *type = row >= 0 ? findDialogType(m_document->lines(row)[TypeLine]) : nullptr;
    const int options = type ? type->optionCount : (row >= 0 ? kSlots : 0);
    const SlotContent content = type ? type->slots : SlotContent::OptionText;
    const QString keyLine = row >= 0 ? m_document->lines(row)[KeyLine] : QString();
    // ticked holds 1-based option numbers, hence the comparison with slot + 1.
    const QList<int> ticked = tickedOptions(keyLine, options);
    for (int slot = 0; slot < kSlots; ++slot) {
        const bool shown = slot < options;
        rightBoxes[size_t(slot)]->setVisible(shown);
        slotEdits[size_t(slot)]->setVisible(shown);
        // The picker and thumbnail appear only for slots that name a picture or formula file.
        pickButtons[size_t(slot)]->setVisible(shown && content != SlotContent::OptionText);
        thumbnails[size_t(slot)]->setVisible(shown && content != SlotContent::OptionText);
        const QSignalBlocker quiet(rightBoxes[size_t(slot)]);
        rightBoxes[size_t(slot)]->setChecked(ticked.contains(slot + 1));
        slotEdits[size_t(slot)]->setPlaceholderText(
            content == SlotContent::PictureFile    ? QStringLiteral("файл картинки (bmp, ico, wmf, emf)")
            : content == SlotContent::RichTextFile ? QStringLiteral("файл формулы (rtf)")
                                                   : QString());
        if (shown && content != SlotContent::OptionText)
            showThumbnail(slot);
    }
    keyLabel->setText(row >= 0 ? QStringLiteral("Ключ ответа в файле: %1").arg(keyLine) : QString());
    // The key rule is empty for an unknown type. Otherwise it depends on whether the type needs
    // every right option chosen or accepts any one of them.
    keyRuleLabel->setText(!type ? QString()
                          : type->severalRight
                              ? QStringLiteral("Отметьте все правильные варианты (не больше трёх): обучаемый должен "
                                               "выбрать их все.")
                              : QStringLiteral("Отметьте правильный вариант (можно до трёх равноценных): засчитывается "
                                               "любой из них."));
}

// Returns before touching the label when the slot holds no file for the current type, so a hidden
// label keeps what it had. The file name is taken relative to the bank's folder.
void BankEditorWindow::showThumbnail(int slot)
{
    const int row = currentQuestion();
    const DialogType *type = row >= 0 ? findDialogType(m_document->lines(row)[TypeLine]) : nullptr;
    QLabel *thumbnail = thumbnails[size_t(slot)];
    if (!type || type->slots == SlotContent::OptionText || slot >= type->optionCount)
        return;
    const QString name = m_document->lines(row)[size_t(FirstSlotLine + slot)].trimmed();
    const QString path = QFileInfo(m_document->fileName()).absoluteDir().filePath(name);
    thumbnail->clear();
    thumbnail->setToolTip({});
    if (name.isEmpty())
        return;
    // A picture that cannot be loaded shows "не загружается", with the reason in the tooltip.
    // PictureRefused is caught before AppError, so its own reason is the one shown.
    try {
        thumbnail->setPixmap(slotThumbnail(path, type->slots, kThumbnailSize));
    } catch (const PictureRefused &refused) {
        thumbnail->setText(QStringLiteral("не загружается"));
        thumbnail->setToolTip(refused.reason());
    } catch (const AppError &error) {
        thumbnail->setText(QStringLiteral("не загружается"));
        thumbnail->setToolTip(error.text());
    }
}

// Lists the current question's findings and then the file's, tints the fields they point at, and
// sums up the other questions with findings.
void BankEditorWindow::showFindings()
{
    const int row = currentQuestion();
    QList<bankcheck::Finding> findings = row >= 0 ? m_document->findings(row) : QList<bankcheck::Finding>();
    const qint64 first = 2 + qint64(row) * kRecordLines;
    std::array<bool, kRecordLines> marked{};
    findingsList->clear();
    for (const bankcheck::Finding &finding : findings) {
        auto *item = new QListWidgetItem(findingLine(finding), findingsList);
        const qint64 line = finding.line - first;
        // Only findings that fall inside this record are tied to a field. Others are listed
        // without a target.
        if (line >= 0 && line < kRecordLines) {
            marked[size_t(line)] = true;
            item->setData(Qt::UserRole, int(line));
        }
    }
    // With no bank open there are no file findings to ask for. File items carry -1, which no field
    // in the itemActivated handler matches.
    const QList<bankcheck::Finding> fileFindings = m_document->fileName().isEmpty() ? QList<bankcheck::Finding>()
                                                                                    : m_document->fileFindings();
    for (const bankcheck::Finding &finding : fileFindings) {
        auto *item = new QListWidgetItem(QStringLiteral("Файл, ") + findingLine(finding), findingsList);
        item->setData(Qt::UserRole, -1);
    }
    setFieldMarked(questionEdit, marked[TextLine]);
    setFieldMarked(typeBox, marked[TypeLine]);
    for (int slot = 0; slot < kSlots; ++slot) {
        setFieldMarked(slotEdits[size_t(slot)], marked[size_t(FirstSlotLine + slot)]);
        // A finding on the key line tints all eight right-answer boxes.
        setFieldMarked(rightBoxes[size_t(slot)], marked[KeyLine]);
    }
    // The current question is subtracted only if it has findings itself. For example, 4 questions
    // with findings, one of them current, gives 3 others.
    const int others = m_document->questionsWithFindings() - (findings.isEmpty() ? 0 : 1);
    findingsSummary->setText(m_document->fileName().isEmpty()
                                 ? QStringLiteral("Откройте банк: меню «Файл».")
                                 : QStringLiteral("Замечаний к вопросу: %1. Других вопросов с замечаниями: %2.")
                                       .arg(findings.size())
                                       .arg(others));
}

void BankEditorWindow::setFieldMarked(QWidget *field, bool marked)
{
    // A marked field is tinted, in a way that survives the style and the field's own colours.
    const bool wasMarked = field->property("finding").toBool();
    // The style sheet is reset only when the mark changes, not on every redraw.
    if (wasMarked == marked)
        return;
    field->setProperty("finding", marked);
    field->setStyleSheet(marked ? QStringLiteral("background-color: #ffd0d0;") : QString());
}

void BankEditorWindow::updateTitle()
{
    const QString name = m_document->fileName().isEmpty() ? QString() : QFileInfo(m_document->fileName()).fileName();
    // For example "Редактор вопросов — bank.txt *" while the bank has unsaved edits.
    setWindowTitle(name.isEmpty() ? QStringLiteral("Редактор вопросов")
                                  : QStringLiteral("Редактор вопросов — %1%2")
                                        .arg(name, m_document->isModified() ? QStringLiteral(" *") : QString()));
}

// Changes the current question's type, and trims the key to options the new type has, as one undo
// step.
void BankEditorWindow::changeType(int index)
{
    const int row = currentQuestion();
    if (row < 0)
        return;
    const QString name = typeBox->itemData(index).toString();
    const DialogType *type = findDialogType(name);
    // The extra item for an unknown name is not a known type, and choosing the type already held
    // is no edit. Both are ignored.
    if (!type || name == m_document->lines(row)[TypeLine])
        return;
    // The key follows the type: options the new type does not have are no longer right answers.
    const QString keyLine = m_document->lines(row)[KeyLine];
    // For example, a key ticking options 2 and 7 under a new type with 4 options keeps only 2.
    // That differs from {2, 7}, so the key line is rewritten. When every tick survives, the key
    // line is left exactly as it was.
    const QList<int> kept = tickedOptions(keyLine, type->optionCount);
    // The macro makes the type and key edits undo and redo together.
    m_document->undoStack()->beginMacro(QStringLiteral("Тип вопроса %1").arg(row + 1));
    m_document->setLine(row, TypeLine, name);
    if (kept != tickedOptions(keyLine, kSlots))
        m_document->setLine(row, KeyLine, keyLineFromTicks(kept));
    m_document->undoStack()->endMacro();
}

// Builds the key from the visible boxes as they are after the click. A tick that would pass
// kMostRightAnswers is taken back, and no edit is made.
void BankEditorWindow::toggleRight(int slot)
{
    const int row = currentQuestion();
    if (row < 0)
        return;
    // Hidden boxes are left out, so options beyond the type's count never enter the key.
    QList<int> ticked;
    for (int option = 0; option < kSlots; ++option) {
        if (rightBoxes[size_t(option)]->isVisible() && rightBoxes[size_t(option)]->isChecked())
            ticked.append(option + 1);
    }
    if (ticked.size() > kMostRightAnswers) {
        const QSignalBlocker quiet(rightBoxes[size_t(slot)]);
        rightBoxes[size_t(slot)]->setChecked(false);
        statusBar()->showMessage(QStringLiteral("Правильных вариантов может быть не больше трёх."), 5000);
        return;
    }
    m_document->setLine(row, KeyLine, keyLineFromTicks(ticked));
}

// The chosen file is stored relative to the bank's folder, e.g. <bank folder>/pics/a.bmp becomes
// pics/a.bmp. Cancelling changes nothing.
void BankEditorWindow::pickFile(int slot)
{
    const int row = currentQuestion();
    const DialogType *type = row >= 0 ? findDialogType(m_document->lines(row)[TypeLine]) : nullptr;
    if (!type || type->slots == SlotContent::OptionText)
        return;
    const QDir folder = QFileInfo(m_document->fileName()).absoluteDir();
    const bool picture = type->slots == SlotContent::PictureFile;
    const QString chosen = QFileDialog::getOpenFileName(
        this, picture ? QStringLiteral("Файл картинки") : QStringLiteral("Файл формулы"), folder.path(),
        picture ? QStringLiteral("Картинки (*.bmp *.ico *.wmf *.emf)") : QStringLiteral("Формулы (*.rtf)"));
    if (!chosen.isEmpty())
        m_document->setLine(row, FirstSlotLine + slot, folder.relativeFilePath(chosen));
}

// The new question goes right after the current one, or first when none is current (-1 + 1 = 0).
// The text field then takes the focus so typing fills it.
void BankEditorWindow::addQuestion()
{
    const int row = currentQuestion() + 1;
    m_document->addQuestion(row);
    selectQuestion(row);
    questionEdit->setFocus();
}

// The copy lands right after the original and becomes the question shown.
void BankEditorWindow::duplicateQuestion()
{
    const int row = currentQuestion();
    m_document->duplicateQuestion(row);
    selectQuestion(row + 1);
}

// The question that took the removed one's place is shown. After removing the last question, the
// new last one is shown.
void BankEditorWindow::removeQuestion()
{
    const int row = currentQuestion();
    m_document->removeQuestion(row);
    if (m_document->questionCount() > 0)
        selectQuestion(std::min(row, m_document->questionCount() - 1));
}

// A move past either end does nothing, e.g. Up on the first question gives -1. Otherwise the
// question follows its moved place.
void BankEditorWindow::moveQuestion(int delta)
{
    const int row = currentQuestion();
    const int to = row + delta;
    if (to < 0 || to >= m_document->questionCount())
        return;
    m_document->moveQuestion(row, to);
    selectQuestion(to);
}

// Returns whether the caller may replace or leave the bank. Yes saves and answers whether the save
// went through, No drops the edits, and Cancel keeps the user here.
bool BankEditorWindow::mayDiscardChanges()
{
    if (!m_document->isModified())
        return true;
    switch (interaction().askYesNoCancel(
        QStringLiteral("Банк %1 изменён. Сохранить изменения?").arg(m_document->fileName()))) {
    case Interaction::Choice::Yes:
        return saveBank();
    case Interaction::Choice::No:
        return true;
    case Interaction::Choice::Cancel:
        break;
    }
    return false;
}

// Ignoring the event keeps the window open with its edits. Accepting only hides it, since it does
// not delete itself on close.
void BankEditorWindow::closeEvent(QCloseEvent *event)
{
    bool leave = true;
    runReportingErrors([&] {
        leave = mayDiscardChanges();
        // Edits the user chose to drop go now: the window is only hidden, and opened again it
        // must show the bank as saved.
        QUndoStack *steps = m_document->undoStack();
        // setIndex undoes or redoes back to the saved state. A cleanIndex of -1 means that state
        // is no longer in the stack, and then nothing is rolled back.
        if (leave && steps->cleanIndex() >= 0)
            steps->setIndex(steps->cleanIndex());
    });
    if (leave)
        event->accept();
    else
        event->ignore();
}

} // namespace aos::editor

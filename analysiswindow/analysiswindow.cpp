/*
 * Shows the analysis dialog: a filter bar, three tabs of results (questions, exam figures, staff),
 * and a status row with progress, cancel, settings and report. Every filter change reaches
 * applyFilter, either directly (choices and Enter) or after a 400 ms pause (typing and dates), and
 * applyFilter starts a new AnalysisRun. The run's signals then fill the tabs part by part through
 * the show methods. Both lists sit behind sorting proxies that collate in Russian, so a row seen
 * on screen is mapped back to its model row before use. writeReport waits for the run to end and
 * prints what the window then holds.
 */
#include "analysiswindow/analysiswindow.h"

#include "analysiswindow/analysischarts.h"
#include "analysiswindow/analysismodels.h"
#include "analysiswindow/analysisreport.h"
#include "analysiswindow/analysisrun.h"
#include "analysiswindow/categorysettingsdialog.h"
#include "analysiswindow/questioneditor.h"
#include "analysiswindow/staffcard.h"
#include "archivewindow/nameanddaysfilter.h"
#include "exam/staffcategory.h"
#include "platform/apperror.h"
#include "platform/interaction.h"
#include "platform/safefile.h"
#include "widgets/designedlook.h"
#include "widgets/formkit.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace aos {

using form::named;
using namespace analysisview;

namespace {

QTableView *listView(QWidget *parent, QLatin1StringView name, QSortFilterProxyModel *proxy)
{
    auto *view = named(new QTableView(parent), name);
    view->setModel(proxy);
    view->setSortingEnabled(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    // Fixed row height of the font's line height plus 6 pixels.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);
    // Columns fit the first rows only: measuring a thousand questions' texts stalls the window.
    view->horizontalHeader()->setResizeContentsPrecision(100);
    return view;
}

// Sorts texts as Russian readers do (Ё with Е, not before А) whatever the system's locale.
class RussianSortProxy : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        // Compares the sort-role data; the collator decides only when both sides are text.
        const QVariant a = left.data(sortRole());
        const QVariant b = right.data(sortRole());
        if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
            return m_collator.compare(a.toString(), b.toString()) < 0;
        // Anything else, such as numbers or text against an empty value, falls back to the base
        // comparison.
        return QSortFilterProxyModel::lessThan(left, right);
    }

private:
    // One collator per proxy, built once rather than for each comparison.
    QCollator m_collator{QLocale(QLocale::Russian)};
};

QSortFilterProxyModel *sortingProxy(QAbstractItemModel *source, QObject *parent)
{
    auto *proxy = new RussianSortProxy(parent);
    proxy->setSourceModel(source);
    // Sorts by the kSortRole data rather than the display text.
    proxy->setSortRole(kSortRole);
    return proxy;
}

void replaceChart(QChartView *view, QChart *chart)
{
    // setChart releases the previous chart instead of deleting it, so it is deleted here after the
    // new one is set.
    QChart *old = view->chart();
    view->setChart(chart);
    delete old;
}

// Every item of a combo box, "все" first, its data the value the filter takes.
void fillChoices(QComboBox *box, const QList<std::pair<QString, QString>> &choices)
{
    // An empty value means no narrowing, which is how "все" selects everything.
    box->addItem(QStringLiteral("все"), QString());
    for (const auto &[text, value] : choices) {
        // Skips a value already listed, as when two categories share a rule set or bank; the first
        // text stays.
        if (box->findData(value) < 0)
            box->addItem(text, value);
    }
}

} // namespace

AnalysisWindow::AnalysisWindow(QWidget *parent)
    : QDialog(parent)
    , m_location(archive::archiveLocation())
{
    // Said at once when there is no archive, rather than by the thread later.
    archive::ExamStore(m_location, archive::OpenMode::MustExist);

    setObjectName(QStringLiteral("AnalysisWindow"));
    setWindowTitle(QStringLiteral("Анализ"));
    form::applyDesignedLook(this);

    // The filter: the archive window's, and what the figures are drawn from.
    m_nameAndDays = nameAndDaysFilter(this, QDate::currentDate().addYears(-1));
    // The shared filter's widgets are also kept as members, for the connections and tab order
    // below.
    nameFilterEdit = m_nameAndDays.nameEdit;
    fromCheck = m_nameAndDays.fromCheck;
    fromDateEdit = m_nameAndDays.fromDateEdit;
    toCheck = m_nameAndDays.toCheck;
    toDateEdit = m_nameAndDays.toDateEdit;
    auto *seatCaption = new QLabel(QStringLiteral("&Место:"), this);
    seatEdit = named(new QLineEdit(this), QLatin1StringView("seatEdit"));
    seatEdit->setPlaceholderText(QStringLiteral("все"));
    seatCaption->setBuddy(seatEdit);
    auto *categoryCaption = new QLabel(QStringLiteral("&Категория:"), this);
    categoryBox = named(new QComboBox(this), QLatin1StringView("categoryBox"));
    auto *ruleSetCaption = new QLabel(QStringLiteral("&Правила:"), this);
    ruleSetBox = named(new QComboBox(this), QLatin1StringView("ruleSetBox"));
    auto *bankCaption = new QLabel(QStringLiteral("&Банк:"), this);
    bankBox = named(new QComboBox(this), QLatin1StringView("bankBox"));
    categoryCaption->setBuddy(categoryBox);
    ruleSetCaption->setBuddy(ruleSetBox);
    bankCaption->setBuddy(bankBox);
    QList<std::pair<QString, QString>> categories;
    // The safety rules come first, then each category adds its operating rules and their bank.
    QList<std::pair<QString, QString>> ruleSets{{safetyRules().name, safetyRules().name}};
    QList<std::pair<QString, QString>> banks{{safetyRules().bankFile, safetyRules().bankFile}};
    for (const StaffCategory &category : staffCategories()) {
        // The category's caption is shown, while its key is the value the filter compares.
        categories.append({QString::fromUtf16(category.caption), category.key});
        const RuleSet rules = operatingRules(category.key);
        ruleSets.append({rules.name, rules.name});
        banks.append({rules.bankFile, rules.bankFile});
    }
    fillChoices(categoryBox, categories);
    fillChoices(ruleSetBox, ruleSets);
    fillChoices(bankBox, banks);
    // The width follows 16 characters rather than the longest rule-set name.
    ruleSetBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ruleSetBox->setMinimumContentsLength(16);

    // Today's date is fixed when the window opens and passed to every run's staff overview.
    m_run = new AnalysisRun(m_location, QDate::currentDate(), this);
    // The models and their proxies exist before the tabs whose views show them.
    m_questions = new QuestionTableModel(this);
    m_questionProxy = sortingProxy(m_questions, this);
    m_staff = new StaffTableModel(this);
    m_staffProxy = sortingProxy(m_staff, this);

    // The tabs are built before the button loop below, which needs editQuestionButton and
    // staffCardButton.
    tabs = named(new QTabWidget(this), QLatin1StringView("tabs"));
    tabs->addTab(createQuestionsTab(), QStringLiteral("&Вопросы"));
    tabs->addTab(createExamsTab(), QStringLiteral("&Экзамены"));
    tabs->addTab(createStaffTab(), QStringLiteral("П&ерсонал"));

    progressBar = named(new QProgressBar(this), QLatin1StringView("progressBar"));
    // Range 0..100, matching the percent AnalysisRun reports.
    progressBar->setRange(0, 100);
    progressBar->setMaximumWidth(220);
    cancelButton = named(new QPushButton(QStringLiteral("Остановить"), this), QLatin1StringView("cancelButton"));
    statusLabel = named(new QLabel(this), QLatin1StringView("statusLabel"));
    settingsButton = named(new QPushButton(QStringLiteral("&Настройки категорий..."), this),
                           QLatin1StringView("settingsButton"));
    reportButton = named(new QPushButton(QStringLiteral("&Отчёт в PDF..."), this), QLatin1StringView("reportButton"));
    closeButton = named(new QPushButton(QStringLiteral("&Закрыть"), this), QLatin1StringView("closeButton"));
    // No default button: Enter in a list opens its row, once.
    for (QPushButton *button :
         {cancelButton, settingsButton, reportButton, closeButton, editQuestionButton, staffCardButton})
        button->setAutoDefault(false);

    m_filterDelay = new QTimer(this);
    m_filterDelay->setSingleShot(true);
    // Typing and date changes restart the timer, so the archive is read once the user pauses
    // rather than at each keystroke.
    m_filterDelay->setInterval(400);
    connect(m_filterDelay, &QTimer::timeout, this, reporting(this, &AnalysisWindow::applyFilter));
    for (QLineEdit *edit : {nameFilterEdit, seatEdit}) {
        connect(edit, &QLineEdit::textChanged, m_filterDelay, qOverload<>(&QTimer::start));
        // Enter applies at once, and applyFilter stops the pending timer so the same filter is not
        // read again.
        connect(edit, &QLineEdit::returnPressed, this, reporting(this, &AnalysisWindow::applyFilter));
    }
    for (auto [check, edit] : {std::pair{fromCheck, fromDateEdit}, std::pair{toCheck, toDateEdit}}) {
        connect(check, &QCheckBox::toggled, m_filterDelay, qOverload<>(&QTimer::start));
        connect(edit, &QDateEdit::dateChanged, m_filterDelay, qOverload<>(&QTimer::start));
    }
    for (QComboBox *box : {categoryBox, ruleSetBox, bankBox})
        connect(box, &QComboBox::currentIndexChanged, this, reporting([this] { applyFilter(); }));

    // AnalysisRun delivers on this thread, so these slots update the widgets directly.
    connect(m_run, &AnalysisRun::figuresReady, this, &AnalysisWindow::showFigures);
    connect(m_run, &AnalysisRun::questionsReady, this, &AnalysisWindow::showQuestions);
    connect(m_run, &AnalysisRun::staffReady, this, &AnalysisWindow::showStaff);
    connect(m_run, &AnalysisRun::progressed, this, &AnalysisWindow::showProgress);
    connect(m_run, &AnalysisRun::finished, this, &AnalysisWindow::showEnd);
    connect(m_run, &AnalysisRun::failed, this, &AnalysisWindow::showFailure);
    connect(cancelButton, &QPushButton::clicked, this, &AnalysisWindow::cancelAnalysis);
    connect(settingsButton, &QPushButton::clicked, this, reporting([this] { openSettings(); }));
    connect(reportButton, &QPushButton::clicked, this, reporting(this, &AnalysisWindow::chooseReportFile));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    auto *filterRow = new QHBoxLayout;
    m_nameAndDays.addTo(filterRow, 2, 8);
    filterRow->addSpacing(8);
    filterRow->addWidget(seatCaption);
    filterRow->addWidget(seatEdit, 1);
    auto *choiceRow = new QHBoxLayout;
    choiceRow->addWidget(categoryCaption);
    choiceRow->addWidget(categoryBox, 1);
    choiceRow->addSpacing(8);
    choiceRow->addWidget(ruleSetCaption);
    choiceRow->addWidget(ruleSetBox, 2);
    choiceRow->addSpacing(8);
    choiceRow->addWidget(bankCaption);
    choiceRow->addWidget(bankBox, 1);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(progressBar);
    statusRow->addWidget(cancelButton);
    statusRow->addWidget(statusLabel, 1);
    statusRow->addWidget(settingsButton);
    statusRow->addWidget(reportButton);
    statusRow->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addLayout(choiceRow);
    layout->addWidget(tabs, 1);
    layout->addLayout(statusRow);

    // Keyboard order across the filter, the tabs' contents and the status row; each widget is
    // linked to the one after it.
    QWidget *const tabOrder[] = {nameFilterEdit, fromCheck,      fromDateEdit,       toCheck,    toDateEdit,
                                 seatEdit,       categoryBox,    ruleSetBox,         bankBox,    tabs,
                                 questionTable,  optionTable,    editQuestionButton, staffTable, staffCardButton,
                                 cancelButton,   settingsButton, reportButton,       closeButton};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    resize(QSize(1100, 680));
    // The first run starts with the window, under the default filter.
    applyFilter();
    questionTable->setFocus();
}

AnalysisWindow::~AnalysisWindow() = default;

QWidget *AnalysisWindow::createQuestionsTab()
{
    auto *page = new QWidget(this);
    questionTable = listView(page, QLatin1StringView("questionTable"), m_questionProxy);
    // The question text takes the spare width.
    questionTable->horizontalHeader()->setSectionResizeMode(QuestionTableModel::Text, QHeaderView::Stretch);
    questionTable->horizontalHeader()->setSortIndicator(QuestionTableModel::Bank, Qt::AscendingOrder);
    questionDetailLabel = named(new QLabel(page), QLatin1StringView("questionDetailLabel"));
    questionDetailLabel->setWordWrap(true);
    // Plain text, so markup characters in a question's text show as written.
    questionDetailLabel->setTextFormat(Qt::PlainText);
    optionTable = named(new QTableWidget(0, 3, page), QLatin1StringView("optionTable"));
    optionTable->setHorizontalHeaderLabels(
        {QStringLiteral("Вариант ответа"), QStringLiteral("Выбран"), QStringLiteral("Верный")});
    optionTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    optionTable->verticalHeader()->hide();
    optionTable->setTabKeyNavigation(false);
    optionTable->verticalHeader()->setDefaultSectionSize(optionTable->fontMetrics().height() + 6);
    optionTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    optionTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    optionTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Built empty; showQuestions replaces the chart once statistics arrive.
    questionChart = chartView(facilityAgainstDiscrimination({}), QStringLiteral("questionChart"), page);
    editQuestionButton = named(new QPushButton(QStringLiteral("Открыть в &редакторе"), page),
                               QLatin1StringView("editQuestionButton"));

    // Moving the current row, by mouse or keys, refreshes the options and text below.
    connect(questionTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &AnalysisWindow::showCurrentQuestion);
    // Activating a row opens it, just as the button does.
    connect(questionTable, &QAbstractItemView::activated, this, reporting([this] { openCurrentQuestion(); }));
    connect(editQuestionButton, &QPushButton::clicked, this, reporting(this, &AnalysisWindow::openCurrentQuestion));

    // The list across the whole width above; the chosen question's options and the chart below.
    auto *detail = new QWidget(page);
    auto *options = new QVBoxLayout;
    options->addWidget(questionDetailLabel);
    options->addWidget(optionTable, 1);
    options->addWidget(editQuestionButton, 0, Qt::AlignLeft);
    auto *detailLayout = new QHBoxLayout(detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->addLayout(options, 3);
    detailLayout->addWidget(questionChart, 2);
    auto *splitter = new QSplitter(Qt::Vertical, page);
    splitter->addWidget(questionTable);
    splitter->addWidget(detail);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(splitter);
    return page;
}

QWidget *AnalysisWindow::createExamsTab()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout;
    // Empty figures give the captions only, one label pair per line, and showFigures later fills
    // the values by the same index.
    for (const FigureLine &line : figureLines({})) {
        auto *caption = new QLabel(line.caption + u':', page);
        auto *value = named(new QLabel(page), QLatin1StringView("figureValue"));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption, value);
        m_figureCaptions << caption;
        // m_figureCaptions and m_figureValues stay parallel; figureLabel finds a value through its
        // caption.
        m_figureValues << value;
    }
    reliabilityLabel = named(new QLabel(page), QLatin1StringView("reliabilityLabel"));
    reliabilityLabel->setWordWrap(true);
    // An empty histogram until the first figures arrive.
    gradeChart = chartView(gradeHistogram({}), QStringLiteral("gradeChart"), page);
    auto *figures = new QVBoxLayout;
    figures->addLayout(form);
    figures->addWidget(reliabilityLabel);
    figures->addStretch();
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(figures);
    layout->addWidget(gradeChart, 1);
    return page;
}

QWidget *AnalysisWindow::createStaffTab()
{
    auto *page = new QWidget(this);
    staffTable = listView(page, QLatin1StringView("staffTable"), m_staffProxy);
    staffTable->horizontalHeader()->setSectionResizeMode(StaffTableModel::Name, QHeaderView::Stretch);
    // The most urgent first: never examined, overdue, due soon.
    staffTable->horizontalHeader()->setSortIndicator(StaffTableModel::Status, Qt::AscendingOrder);
    staffCardButton = named(new QPushButton(QStringLiteral("&Карточка..."), page),
                            QLatin1StringView("staffCardButton"));
    connect(staffTable, &QAbstractItemView::activated, this, reporting([this] { openCurrentStaffCard(); }));
    connect(staffCardButton, &QPushButton::clicked, this, reporting([this] { openCurrentStaffCard(); }));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(staffTable, 1);
    layout->addWidget(staffCardButton, 0, Qt::AlignLeft);
    return page;
}

Filter AnalysisWindow::filter() const
{
    Filter filter = m_nameAndDays.filter();
    // The seat goes into the filter's host field, trimmed.
    filter.host = seatEdit->text().trimmed();
    filter.staffCategory = categoryBox->currentData().toString();
    filter.ruleSet = ruleSetBox->currentData().toString();
    filter.bankFile = bankBox->currentData().toString();
    return filter;
}

void AnalysisWindow::applyFilter()
{
    // Stops a pending delayed apply so the same filter is not read twice.
    m_filterDelay->stop();
    progressBar->setValue(0);
    progressBar->show();
    cancelButton->setEnabled(true);
    statusLabel->setText(QStringLiteral("Чтение архива…"));
    // start drops the previous run's undelivered results, so the tabs only take this filter's.
    m_run->start(filter());
}

void AnalysisWindow::cancelAnalysis()
{
    // The run stops after its row at hand, and showEnd then reports it as stopped.
    m_run->cancel();
}

void AnalysisWindow::waitForAnalysis()
{
    // Blocks until the run has delivered everything, handling its posts in the meantime.
    m_run->waitForFinished();
}

void AnalysisWindow::showProgress(int percent, const QString &stage)
{
    progressBar->setValue(percent);
    statusLabel->setText(stage);
}

void AnalysisWindow::showEnd(bool cancelled)
{
    // Cancel is disabled once the run ends, whether it finished or was stopped.
    cancelButton->setEnabled(false);
    if (cancelled) {
        // The progress bar keeps the percent it had reached.
        statusLabel->setText(QStringLiteral("Остановлено: показано то, что успело прочитаться."));
        return;
    }
    // The bar is filled whatever the last reported percent was.
    progressBar->setValue(100);
    statusLabel->setText(QStringLiteral("Готово"));
}

void AnalysisWindow::showFailure(const QString &text)
{
    cancelButton->setEnabled(false);
    // The parts delivered before the failure stay shown.
    statusLabel->setText(QStringLiteral("Не прочитано: ") + text);
}

void AnalysisWindow::showFigures(const analysis::ExamSetFigures &figures)
{
    // Kept for the report; called twice per run, the second time with the consistency.
    m_figures = figures;
    const QList<FigureLine> lines = figureLines(figures);
    // Unreliable figures are drawn in the warning colour and explained in the note below.
    const QColor colour = figures.reliable() ? palette().color(QPalette::WindowText) : unreliableColour();
    // Relies on lines matching the labels built in createExamsTab, line for line.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        m_figureValues[i]->setText(lines[i].value);
        form::setTextColour(m_figureValues[i], colour);
    }
    reliabilityLabel->setText(figures.reliable()
                                  ? QString()
                                  : QStringLiteral("Мало данных: экзаменов меньше %1, показатели ещё ненадёжны.")
                                        .arg(analysis::kReliableCount));
    // replaceChart deletes the previous histogram.
    replaceChart(gradeChart, gradeHistogram(figures.grades));
}

void AnalysisWindow::showQuestions(const analysis::QuestionStatistics &statistics)
{
    // Rows are narrowed by the filter as it stands now; results from a run that a filter change
    // replaced never reach here.
    const QList<QuestionRow> rows = questionRows(statistics, filter());
    m_questions->setRows(rows);
    questionTable->resizeColumnsToContents();
    // After fitting, the text and flag columns go back to stretching so they share the spare
    // width.
    for (int column : {QuestionTableModel::Text, QuestionTableModel::Flag})
        questionTable->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    replaceChart(questionChart, facilityAgainstDiscrimination(rows));
    // The first sorted row becomes current, which fills the detail; with no rows, the detail is
    // cleared directly.
    if (m_questionProxy->rowCount() > 0)
        questionTable->setCurrentIndex(m_questionProxy->index(0, 0));
    else
        showCurrentQuestion();
}

void AnalysisWindow::showStaff(const QList<analysis::StaffRow> &staff)
{
    m_staff->setRows(staff);
    staffTable->resizeColumnsToContents();
    staffTable->horizontalHeader()->setSectionResizeMode(StaffTableModel::Name, QHeaderView::Stretch);
    // The first row in the sorted order becomes current.
    if (m_staffProxy->rowCount() > 0)
        staffTable->setCurrentIndex(m_staffProxy->index(0, 0));
}

int AnalysisWindow::currentSourceRow(const QTableView *view, const QSortFilterProxyModel *proxy) const
{
    // The view's index belongs to the proxy, and mapping it gives the model's row; -1 when no row
    // is current.
    const QModelIndex current = proxy->mapToSource(view->currentIndex());
    return current.isValid() ? current.row() : -1;
}

void AnalysisWindow::showCurrentQuestion()
{
    const int row = currentSourceRow(questionTable, m_questionProxy);
    // The old options are cleared first, even when no row is current.
    optionTable->setRowCount(0);
    if (row < 0) {
        questionDetailLabel->clear();
        editQuestionButton->setEnabled(false);
        return;
    }
    const QuestionRow &question = m_questions->row(row);
    QString detail = question.figures.question.text;
    if (question.flagged())
        detail += QStringLiteral("\nЗамечание: ") + question.flagReasons.join(QStringLiteral("; "));
    questionDetailLabel->setText(detail);
    // The editor needs both a bank file and a known place, where 0 means unknown.
    editQuestionButton->setEnabled(!question.bankPath.isEmpty() && question.place > 0);
    const QList<analysis::OptionFigures> &options = question.figures.options;
    // One row per option, plus a last row for those who gave no answer.
    optionTable->setRowCount(int(options.size()) + 1);
    // Reliable figures are black and others take the warning colour; key options override either
    // with green.
    const QColor colour = question.figures.reliable() ? QColor(Qt::black) : unreliableColour();
    const auto put = [&](int line, const QString &text, qint64 chosen, bool key) {
        // The three cells are the option text, how often it was chosen, and a check mark for the
        // key.
        const QString cells[] = {text, QString::number(chosen), key ? QStringLiteral("✓") : QString()};
        for (int column = 0; column < 3; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            item->setForeground(key ? QColor(0, 110, 0) : colour);
            if (column > 0)
                item->setTextAlignment(Qt::AlignCenter);
            optionTable->setItem(line, column, item);
        }
    };
    for (int i = 0; i < options.size(); ++i)
        put(i, QStringLiteral("%1. %2").arg(i + 1).arg(options[i].text.simplified()), options[i].chosen,
            options[i].key);
    put(int(options.size()), QStringLiteral("(нет ответа)"), question.figures.noAnswer, false);
}

QLabel *AnalysisWindow::figureLabel(const QString &caption) const
{
    for (qsizetype i = 0; i < m_figureCaptions.size(); ++i) {
        // The captions carry the colon added in createExamsTab, so it is appended before
        // comparing; returns nullptr when no caption matches.
        if (m_figureCaptions[i]->text() == caption + u':')
            return m_figureValues[i];
    }
    return nullptr;
}

void AnalysisWindow::openCurrentQuestion()
{
    const int row = currentSourceRow(questionTable, m_questionProxy);
    if (row < 0)
        return;
    const QuestionRow &question = m_questions->row(row);
    // Only a flag names where the question stands in its bank now.
    if (!question.flagged())
        throw AppError(QStringLiteral("В редакторе открываются вопросы с замечанием."));
    openQuestionInEditor(question.bankPath, question.place, this);
}

StaffCard *AnalysisWindow::openCurrentStaffCard()
{
    const int row = currentSourceRow(staffTable, m_staffProxy);
    if (row < 0)
        return nullptr;
    // The card gets the model's row behind the selected proxy row.
    auto *card = new StaffCard(m_location, m_staff->row(row), this);
    // Deleted when closed, so the returned pointer is only good while the card is open.
    card->setAttribute(Qt::WA_DeleteOnClose);
    card->show();
    card->raise();
    return card;
}

CategorySettingsDialog *AnalysisWindow::openSettings()
{
    // Deleted when closed, like the staff card.
    auto *dialog = new CategorySettingsDialog(m_location, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // New pass marks and intervals change who passed and who is due: read anew once saved.
    connect(dialog, &QDialog::accepted, this, reporting([this] { applyFilter(); }));
    dialog->show();
    dialog->raise();
    return dialog;
}

void AnalysisWindow::writeReport(const QString &fileName)
{
    // Waits so the report holds every part of the current run, not only those delivered so far.
    waitForAnalysis();
    ReportContent content;
    content.organisation = archive::organisationName();
    content.filterText = analysis::filterDescription(filter());
    content.figures = m_figures;
    // Questions go in model order, not the on-screen sort, while the staff below follow the order
    // shown.
    for (int row = 0; row < m_questions->rowCount(); ++row)
        content.questions << m_questions->row(row);
    for (int row = 0; row < m_staffProxy->rowCount(); ++row)
        content.staff << m_staff->row(m_staffProxy->mapToSource(m_staffProxy->index(row, 0)).row());
    // reportPdf may throw AppError, in which case nothing is written.
    safefile::replace(fileName, reportPdf(content));
}

void AnalysisWindow::chooseReportFile()
{
    const QString fileName = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить отчёт"), QStringLiteral("Анализ.pdf"), QStringLiteral("Документ PDF (*.pdf)"));
    // An empty name means the dialog was cancelled.
    if (!fileName.isEmpty())
        writeReport(fileName);
}

} // namespace aos

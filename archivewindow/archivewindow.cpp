/*
 * A dialog that lists the archive's exams and exercise attempts in two tabs, filtered by name and
 * dates. It opens a record's protocol preview, exports exams to CSV and shows whether the
 * archive's records check out. Both list models read from one ExamStore owned by the window and
 * take the same filter from the shared filter row, and their resets update the count. The check
 * runs on a separate thread with its own store. Its result comes back to the window through the
 * thread's finished signal and showVerification(), which also tells the exam list which exams
 * broke.
 */
#include "archivewindow/archivewindow.h"

#include "archive/csvexport.h"
#include "archivewindow/attemptlistmodel.h"
#include "archivewindow/examlistmodel.h"
#include "archivewindow/nameanddaysfilter.h"
#include "archivewindow/protocolpreview.h"
#include "platform/apperror.h"
#include "platform/interaction.h"
#include "platform/safefile.h"
#include "widgets/columnfit.h"
#include "widgets/designedlook.h"
#include "widgets/formkit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <numeric>
#include <optional>

namespace aos {

using form::named;

// The store is opened with OpenMode::MustExist; both models and the verification thread all start
// from it.
ArchiveWindow::ArchiveWindow(QWidget *parent)
    : QDialog(parent)
    , m_store(std::make_unique<archive::ExamStore>(archive::archiveLocation(), archive::OpenMode::MustExist))
{
    setObjectName(QStringLiteral("archiveWindow"));
    setWindowTitle(QStringLiteral("Архив экзаменов"));
    form::applyDesignedLook(this);

    // The filter row.
    m_nameAndDays = nameAndDaysFilter(this, QDate::currentDate().addMonths(-1));
    named(m_nameAndDays.nameCaption, QLatin1StringView("nameCaptionLabel"));
    nameFilterEdit = m_nameAndDays.nameEdit;
    fromCheck = m_nameAndDays.fromCheck;
    fromDateEdit = m_nameAndDays.fromDateEdit;
    toCheck = m_nameAndDays.toCheck;
    toDateEdit = m_nameAndDays.toDateEdit;

    // The list.
    m_model = new ExamListModel(*m_store, this);
    examTable = named(new QTableView(this), QLatin1StringView("examTable"));
    examTable->setModel(m_model);
    examTable->setSortingEnabled(true);
    examTable->horizontalHeader()->setSortIndicator(ExamListModel::Date, Qt::DescendingOrder);
    examTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    examTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    examTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // On a screen too narrow for the short columns, the rest is scrolled to.
    examTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    examTable->setWordWrap(false);
    examTable->verticalHeader()->hide();
    // Each row is one line of the table's font plus 6 pixels, so a 16-pixel line gives rows of 22.
    examTable->verticalHeader()->setDefaultSectionSize(examTable->fontMetrics().height() + 6);
    examTable->setTabKeyNavigation(false);
    examTable->horizontalHeader()->setHighlightSections(false);
    // Every column as wide as its texts: the window widens for them as it opens, as far as
    // the screen allows, the names taking what is left; on a narrow screen the longest texts
    // are cut (their tips show them whole).
    form::fitColumnsToContents(examTable, ExamListModel::Examinee, form::WindowWidth::GrowToFit);

    m_attempts = new AttemptListModel(*m_store, this);
    attemptTable = named(new QTableView(this), QLatin1StringView("attemptTable"));
    attemptTable->setModel(m_attempts);
    attemptTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    attemptTable->setSelectionMode(QAbstractItemView::SingleSelection);
    attemptTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    attemptTable->setWordWrap(false);
    attemptTable->verticalHeader()->hide();
    attemptTable->verticalHeader()->setDefaultSectionSize(attemptTable->fontMetrics().height() + 6);
    attemptTable->setTabKeyNavigation(false);
    attemptTable->horizontalHeader()->setHighlightSections(false);
    attemptTable->horizontalHeader()->setStretchLastSection(false);
    attemptTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column is as wide as its content, and the exercise column takes the rest of the width.
    attemptTable->horizontalHeader()->setSectionResizeMode(AttemptListModel::Exercise, QHeaderView::Stretch);

    kindTabs = named(new QTabWidget(this), QLatin1StringView("kindTabs"));
    kindTabs->addTab(examTable, QStringLiteral("&Экзамены"));
    kindTabs->addTab(attemptTable, QStringLiteral("&Упражнения на схеме"));

    countLabel = named(new QLabel(this), QLatin1StringView("countLabel"));
    verificationLabel = named(new QLabel(this), QLatin1StringView("verificationLabel"));

    openButton = named(new QPushButton(QStringLiteral("&Открыть протокол"), this), QLatin1StringView("openButton"));
    exportSelectedButton = named(new QPushButton(QStringLiteral("&Выбранные в CSV..."), this),
                                 QLatin1StringView("exportSelectedButton"));
    exportAllButton = named(new QPushButton(QStringLiteral("Все в &CSV..."), this),
                            QLatin1StringView("exportAllButton"));
    analysisButton = named(new QPushButton(QStringLiteral("&Анализ"), this), QLatin1StringView("analysisButton"));
    closeButton = named(new QPushButton(QStringLiteral("&Закрыть"), this), QLatin1StringView("closeButton"));
    // No default button: Enter in the list opens the exam, once.
    for (QPushButton *button : {openButton, exportSelectedButton, exportAllButton, analysisButton, closeButton})
        button->setAutoDefault(false);

    m_filterDelay = new QTimer(this);
    m_filterDelay->setSingleShot(true);
    // Typing restarts the single-shot timer, so the filter is applied once, 300 ms after the last
    // keystroke, rather than at each character; Enter applies it at once.
    m_filterDelay->setInterval(300);
    connect(m_filterDelay, &QTimer::timeout, this, reporting(this, &ArchiveWindow::applyFilter));
    connect(nameFilterEdit, &QLineEdit::textChanged, m_filterDelay, qOverload<>(&QTimer::start));
    connect(nameFilterEdit, &QLineEdit::returnPressed, this, reporting(this, &ArchiveWindow::applyFilter));
    for (auto [check, edit] : {std::pair{fromCheck, fromDateEdit}, std::pair{toCheck, toDateEdit}}) {
        // Ticks and date changes apply the filter at once, with no delay.
        connect(check, &QCheckBox::toggled, this, reporting([this] { applyFilter(); }));
        connect(edit, &QDateEdit::dateChanged, this, reporting([this] { applyFilter(); }));
    }
    connect(examTable, &QAbstractItemView::activated, this, reporting([this] { openCurrentExam(); }));
    connect(attemptTable, &QAbstractItemView::activated, this, reporting([this] { openCurrentExam(); }));
    connect(kindTabs, &QTabWidget::currentChanged, this, reporting([this] { showKind(); }));
    // Both models' resets refresh the count, since a new filter changes the totals.
    connect(m_attempts, &QAbstractItemModel::modelReset, this, reporting(this, &ArchiveWindow::showCount));
    connect(openButton, &QPushButton::clicked, this, reporting(this, &ArchiveWindow::openCurrentExam));
    connect(exportSelectedButton, &QPushButton::clicked, this, reporting([this] { chooseCsvFile(true); }));
    connect(exportAllButton, &QPushButton::clicked, this, reporting([this] { chooseCsvFile(false); }));
    // Forwarded as a signal: the analysis itself is opened by whoever listens.
    connect(analysisButton, &QPushButton::clicked, this, &ArchiveWindow::analysisRequested);
    connect(closeButton, &QPushButton::clicked, this, reporting(this, &QDialog::close));
    connect(m_model, &QAbstractItemModel::modelReset, this, reporting(this, &ArchiveWindow::showCount));

    auto *filterRow = new QHBoxLayout;
    named(m_nameAndDays.addTo(filterRow, 1, 12), QLatin1StringView("dateCaptionLabel"));
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(countLabel);
    statusRow->addStretch();
    statusRow->addWidget(verificationLabel);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(openButton);
    buttonRow->addWidget(exportSelectedButton);
    buttonRow->addWidget(exportAllButton);
    buttonRow->addWidget(analysisButton);
    buttonRow->addStretch();
    buttonRow->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(kindTabs, 1);
    layout->addLayout(statusRow);
    layout->addLayout(buttonRow);

    // setTabOrder() is chained pairwise along this array, so focus moves in the listed order.
    QWidget *const tabOrder[] = {nameFilterEdit,  fromCheck,      fromDateEdit, toCheck,    toDateEdit,
                                 kindTabs,        examTable,      attemptTable, openButton, exportSelectedButton,
                                 exportAllButton, analysisButton, closeButton};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // At least 980 by 580, and larger when the fitted columns ask for more.
    resize(sizeHint().expandedTo(QSize(980, 580)));
    showCount();
    examTable->setFocus();
    // The first row of each list is made current, so Enter or the open button acts on it at once.
    if (m_model->rowCount() > 0)
        examTable->setCurrentIndex(m_model->index(0, 0));
    if (m_attempts->rowCount() > 0)
        attemptTable->setCurrentIndex(m_attempts->index(0, 0));
    // Started last, once the models exist, since its result marks exams in the exam model.
    startVerification();
}

ArchiveWindow::~ArchiveWindow()
{
    // Closing does not wait for the check of a large archive: it stops after the exam at hand.
    m_stopVerification.request_stop();
    // The thread is waited for before it and the store are destroyed, because a QThread must not
    // be destroyed while it runs.
    if (m_verifier)
        m_verifier->wait();
}

void ArchiveWindow::applyFilter()
{
    // Stops a pending delayed run, so that Enter or a date change does not filter twice.
    m_filterDelay->stop();
    const archive::ExamFilter filter = m_nameAndDays.filter();
    m_model->setFilter(filter);
    // The current row goes back to the first of each filtered list; a list emptied by the filter
    // has none.
    if (m_model->rowCount() > 0)
        examTable->setCurrentIndex(m_model->index(0, 0));
    m_attempts->setFilter(filter);
    if (m_attempts->rowCount() > 0)
        attemptTable->setCurrentIndex(m_attempts->index(0, 0));
}

void ArchiveWindow::showCount()
{
    // The label follows the tab in front.
    if (kindTabs->currentWidget() == attemptTable)
        countLabel->setText(QStringLiteral("Упражнений: %1").arg(m_attempts->totalCount()));
    else
        countLabel->setText(QStringLiteral("Экзаменов: %1").arg(m_model->totalCount()));
}

// The list in front decides what the buttons act on; attempts are not exported.
void ArchiveWindow::showKind()
{
    const bool attempts = kindTabs->currentWidget() == attemptTable;
    exportSelectedButton->setEnabled(!attempts);
    exportAllButton->setEnabled(!attempts);
    verificationLabel->setVisible(!attempts);
    showCount();
}

void ArchiveWindow::openCurrentExam()
{
    const bool attempts = kindTabs->currentWidget() == attemptTable;
    const QModelIndex current = (attempts ? attemptTable : examTable)->currentIndex();
    // An empty list has no current index, and then nothing opens.
    if (!current.isValid())
        return;
    if (attempts)
        openAttempt(current.row());
    else
        openExam(current.row());
}

ProtocolPreview *ArchiveWindow::openAttempt(int row)
{
    // The id comes from the list row, but the record itself is read afresh. nullopt means the
    // store no longer has it, which throws with the attempt's number.
    const qint64 id = m_attempts->attempt(row).id;
    const std::optional<archive::AttemptRecord> attempt = m_store->readAttempt(id);
    if (!attempt)
        throw AppError(QStringLiteral("Упражнения № У-%1 больше нет в архиве").arg(id));
    auto *preview = new ProtocolPreview(*attempt, archive::organisationName(), this);
    showPreview(preview);
    return preview;
}

void ArchiveWindow::showPreview(ProtocolPreview *preview)
{
    // Previews are not modal, so several can be open; each is deleted when closed instead of
    // living until this window goes.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
    preview->raise();
}

ProtocolPreview *ArchiveWindow::openExam(int row)
{
    const std::optional<archive::ExamRecord> exam = m_store->readExam(m_model->exam(row).id);
    if (!exam)
        throw AppError(QStringLiteral("Экзамен № %1 больше нет в архиве").arg(m_model->exam(row).id));
    auto *preview = new ProtocolPreview(*exam, archive::organisationName(), this);
    showPreview(preview);
    return preview;
}

void ArchiveWindow::exportCsv(const QString &fileName, bool selectedOnly)
{
    QString table;
    if (selectedOnly) {
        // Sorting puts the indexes in row order, so the file follows the list rather than the
        // order in which rows were selected.
        QModelIndexList rows = examTable->selectionModel()->selectedRows();
        std::sort(rows.begin(), rows.end());
        QList<archive::ExamSummary> exams;
        for (const QModelIndex &row : std::as_const(rows))
            exams.append(m_model->exam(row.row()));
        table = archive::examsCsv(exams);
    } else {
        // Every exam matching the current filter, read from the store by examsCsv().
        table = archive::examsCsv(*m_store, m_model->filter());
    }
    safefile::replace(fileName, table.toUtf8());
}

void ArchiveWindow::chooseCsvFile(bool selectedOnly)
{
    // With nothing selected, no dialog opens; a cancelled dialog gives an empty name, and then
    // nothing is written.
    if (selectedOnly && !examTable->selectionModel()->hasSelection()) {
        interaction().showMessage(QStringLiteral("Выберите в списке экзамены для сохранения."));
        return;
    }
    const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить список экзаменов"),
                                                          QStringLiteral("Экзамены.csv"),
                                                          QStringLiteral("Таблица CSV (*.csv)"));
    if (!fileName.isEmpty())
        exportCsv(fileName, selectedOnly);
}

// The check reads every exam whole, which takes a while in an archive of years: it runs on a
// connection of its own in another thread, and the list is usable meanwhile.
void ArchiveWindow::startVerification()
{
    verificationLabel->setText(QStringLiteral("Проверка записей архива…"));
    // The results live in shared pointers held by both the thread's lambda and the finished
    // handler, so whichever ends last frees them. The handler reads them only after the thread has
    // ended.
    auto verification = std::make_shared<std::optional<archive::Verification>>();
    auto failure = std::make_shared<QString>();
    m_verifier = QThread::create(
        [location = m_store->location(), verification, failure, stop = m_stopVerification.get_token()] {
            try {
                // The thread opens a store of its own, because a Qt database connection may be
                // used only from the thread that made it.
                const archive::ExamStore store(location, archive::OpenMode::MustExist);
                *verification = store.verify(stop);
            } catch (const AppError &error) {
                *failure = error.text();
            }
        });
    // Parented to the window, so it is deleted with it, after the destructor has waited for it.
    m_verifier->setParent(this);
    // With this as context, the handler runs in the window's thread. An empty result means the
    // store could not be opened or verify() threw, and failure then holds the error text.
    connect(m_verifier, &QThread::finished, this, [this, verification, failure] {
        if (*verification)
            showVerification(**verification);
        else
            verificationLabel->setText(QStringLiteral("Записи не проверены: ") + *failure);
    });
    // Low priority, so the list stays responsive while the archive is read.
    m_verifier->start(QThread::LowPriority);
}

// wait() blocks until the thread ends; the queued finished handler is then run at once instead of
// on a later pass of the event loop.
void ArchiveWindow::waitForVerification()
{
    // The verdict comes to this window as a posted call once the thread has finished.
    if (m_verifier && m_verifier->wait())
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void ArchiveWindow::showVerification(const archive::Verification &verification)
{
    QHash<qint64, QString> broken;
    qsizetype missing = 0;
    for (const archive::ChainBreak &chainBreak : verification.breaks) {
        // A break with an exam id above 0 marks that exam; the others name no stored exam and are
        // only counted. Two breaks of one exam keep the later reason.
        if (chainBreak.examId > 0)
            broken.insert(chainBreak.examId, chainBreak.reason);
        else
            ++missing;
    }
    m_model->setBrokenExams(broken);
    if (verification.breaks.isEmpty()) {
        form::setTextColour(verificationLabel, QColor(0, 110, 0));
        verificationLabel->setText(QStringLiteral("Все записи заверены"));
        return;
    }
    form::setTextColour(verificationLabel, QColor(170, 0, 0));
    // Counts distinct exams, so two breaks in one exam count once.
    QString text = QStringLiteral("Записи изменены или удалены: %1 (отмечены красным)").arg(broken.size());
    if (missing > 0)
        text += QStringLiteral("; исчезли экзамены в конце цепочки мест: %1").arg(missing);
    verificationLabel->setText(text);
}

} // namespace aos

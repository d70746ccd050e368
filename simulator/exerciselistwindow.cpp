/*
 * Lists the schema exercises and opens the chosen one, either for training or, after the access
 * code, as a graded test. refresh() rebuilds the list each time the dialog is shown: the designed
 * exercise comes first with an empty path, then each readable JSON file of the exercises folder
 * sorted by name, leaving out the designed file. openExercise() reads the file, asks for the
 * trainee's name when it is needed, and opens a self-deleting DescribedExerciseWindow with an
 * AttemptArchiving attached under the file name and the trainee. The name is kept in the dialog
 * and reused for later training runs.
 */
#include "simulator/exerciselistwindow.h"

#include "exam/accesscode.h"
#include "exercise/exercisereader.h"
#include "platform/apperror.h"
#include "platform/interaction.h"
#include "simulator/attemptarchiving.h"
#include "simulator/describedexercisewindow.h"
#include "widgets/artwork.h"
#include "widgets/designedlook.h"
#include "widgets/formkit.h"
#include "widgets/windowregistry.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace aos {
namespace {

using form::named;

// The folder is relative to the current working directory, because refresh() and openExercise()
// both resolve it through QDir::current().
const QString kExerciseFolder = QStringLiteral("exercises");
// The designed exercise as a file: listed once, as the designed window, and run from the
// file when it is a test, since only the window built from a file is followed for grading.
const QString kDesignedFile = QStringLiteral("na-cation.json");

} // namespace

ExerciseListWindow::ExerciseListWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("exerciseListWindow"));
    setWindowTitle(QStringLiteral("Упражнения на схемах"));
    form::applyDesignedLook(this);

    captionLabel = named(new QLabel(QStringLiteral("&Выберите упражнение:"), this), QLatin1StringView("captionLabel"));
    exerciseList = named(new QListWidget(this), QLatin1StringView("exerciseList"));
    captionLabel->setBuddy(exerciseList);
    openButton = named(new QPushButton(QStringLiteral("&Открыть"), this), QLatin1StringView("openButton"));
    testButton = named(new QPushButton(QStringLiteral("&Проверка..."), this), QLatin1StringView("testButton"));
    testButton->setIcon(artwork::glyph(u"ok")); // a check with a mark
    testButton->setToolTip(QStringLiteral("Упражнение как проверка с оценкой и протоколом (по паролю инструктора)"));
    closeButton = named(new QPushButton(QStringLiteral("&Закрыть"), this), QLatin1StringView("closeButton"));
    // No button may become the default, so Enter is left to the list's item activation instead of
    // pressing a button.
    for (QPushButton *button : {openButton, testButton, closeButton})
        button->setAutoDefault(false);

    connect(exerciseList, &QListWidget::itemActivated, this, reporting([this] { openCurrent(); }));
    connect(openButton, &QPushButton::clicked, this, reporting(this, &ExerciseListWindow::openCurrent));
    connect(testButton, &QPushButton::clicked, this, reporting(this, &ExerciseListWindow::testCurrent));
    connect(closeButton, &QPushButton::clicked, this, reporting(this, &QDialog::close));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(openButton);
    buttons->addWidget(testButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(captionLabel);
    layout->addWidget(exerciseList, 1);
    layout->addLayout(buttons);
    resize(620, 300);
}

void ExerciseListWindow::showEvent(QShowEvent *event)
{
    // An error while reading the folder is reported, and the dialog is still shown.
    runReportingErrors([this] { refresh(); });
    QDialog::showEvent(event);
}

void ExerciseListWindow::refresh()
{
    exerciseList->clear();
    auto *designed = new QListWidgetItem(
        QStringLiteral("Натрий-катионитовый фильтр: фильтрование, вывод на регенерацию и взрыхление"), exerciseList);
    // The empty path is what openExercise() tests to recognise the designed exercise.
    designed->setData(Qt::UserRole, QString());

    const QDir folder(QDir::current().filePath(kExerciseFolder));
    // Only readable *.json files are taken, sorted by name, so an unreadable file is not listed at
    // all.
    const QStringList files = folder.entryList({QStringLiteral("*.json")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &file : files) {
        if (file == kDesignedFile)
            continue;
        auto *item = new QListWidgetItem(exerciseList);
        item->setData(Qt::UserRole, folder.filePath(file));
        try {
            // Each file is parsed in full just to get its title, and this happens again on every
            // refresh.
            item->setText(exercise::readExerciseFile(folder.filePath(file)).title);
        } catch (const AppError &error) {
            // Listed all the same, so that whoever put it there learns what is wrong with it.
            item->setText(file + QStringLiteral(" — файл упражнения повреждён"));
            item->setToolTip(error.text());
            item->setForeground(Qt::darkRed);
        }
    }
    // Row 0, the designed exercise, is always there, so "Открыть" works as soon as the dialog is
    // shown.
    exerciseList->setCurrentRow(0);
}

void ExerciseListWindow::openCurrent()
{
    // currentRow() is -1 when no row is current, and then the press does nothing.
    if (exerciseList->currentRow() >= 0)
        openExercise(exerciseList->currentRow());
}

void ExerciseListWindow::testCurrent()
{
    // The access code is asked for only when a row is current; a wrong or withdrawn code opens
    // nothing.
    if (exerciseList->currentRow() >= 0 && askAccessCode())
        openExercise(exerciseList->currentRow(), true);
}

DescribedExerciseWindow *ExerciseListWindow::openExercise(int row, bool graded)
{
    QString file = exerciseList->item(row)->data(Qt::UserRole).toString();
    if (file.isEmpty()) {
        // For training, the designed exercise opens its own registered window "Tform25", with no
        // archiving and no name asked. Only a test runs it from its file as a described window.
        if (!graded) {
            windows::showNonModal(u"Tform25");
            return nullptr;
        }
        file = QDir::current().filePath(kExerciseFolder + u'/' + kDesignedFile);
    }
    // Read first: a spoilt file is told before anyone types their name for it.
    exercise::ExerciseDescription description = exercise::readExerciseFile(file);
    // A test is of a named trainee each time; training asks once a run.
    if (graded || m_trainee.isEmpty()) {
        // A withdrawn dialog gives an empty name, so nothing opens and the stored trainee stays
        // unchanged.
        const QString name = askTrainee(m_trainee);
        if (name.isEmpty())
            return nullptr;
        m_trainee = name;
    }
    auto *window = new DescribedExerciseWindow(std::move(description));
    // The window deletes itself on close, so the returned pointer is valid only while the window
    // is open.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The archiving is attached before show() and gets the bare file name, e.g. "na-cation.json"
    // for a test of the designed exercise.
    new AttemptArchiving(window, QFileInfo(file).fileName(), m_trainee, graded);
    if (graded)
        window->setWindowTitle(window->windowTitle() + QStringLiteral(" — проверка: ") + m_trainee);
    window->show();
    window->raise();
    return window;
}

QString ExerciseListWindow::askTrainee(const QString &current)
{
    bool given = false;
    // simplified() trims the ends and collapses inner whitespace, so "  A   B " becomes "A B", and
    // a name of only spaces counts as no name.
    const QString name = QInputDialog::getText(this, QStringLiteral("Обучаемый"),
                                               QStringLiteral("Фамилия, имя, отчество обучаемого:"), QLineEdit::Normal,
                                               current, &given)
                             .simplified();
    return given ? name : QString();
}

bool ExerciseListWindow::askAccessCode()
{
    bool given = false;
    const QString code = QInputDialog::getText(this, QStringLiteral("Окно пароля"), QStringLiteral("Введите пароль:"),
                                               QLineEdit::Password, {}, &given);
    if (!given)
        return false;
    // A wrong code produces a message and opens nothing, and the code is not asked for again.
    if (!accesscode::accepts(code)) {
        interaction().showMessage(QStringLiteral("Неверно! Пробуйте еще!!!"));
        return false;
    }
    return true;
}

} // namespace aos

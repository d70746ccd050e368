/*
 * Builds everything one run of the program needs: the exam session, the archiving that follows it,
 * and a registry holding one window for each entry of a table that pairs a designed name with the
 * function building that window. The constructor creates these three in the order their members
 * are declared. The archiving is given the session, and the windows come last so they can use
 * both. The destructor undoes them in reverse. For as long as the set exists, it also installs the
 * callback the analysis view uses to open a flagged question in the bank editor.
 */
#include "app/windowset.h"

#include "analysiswindow/questioneditor.h"
#include "app/emptywindow.h"
#include "app/mainmenuwindow.h"
#include "app/titlewindow.h"
#include "archive/examarchiving.h"
#include "control/continuewindow.h"
#include "control/examcategorywindow.h"
#include "control/examineewindow.h"
#include "control/exampasswordwindow.h"
#include "control/examrulesetwindow.h"
#include "control/examwindows.h"
#include "control/resultspasswordwindow.h"
#include "control/resultswindow.h"
#include "editor/bankeditorwindow.h"
#include "exam/session.h"
#include "help/aboutwindow.h"
#include "help/answeringhelpwindow.h"
#include "help/examcategoryhelpwindow.h"
#include "help/examineehelpwindow.h"
#include "help/generalhelpwindow.h"
#include "help/mainmenuhelpwindow.h"
#include "help/referencewindow.h"
#include "help/registrationhelpwindow.h"
#include "help/trainingcategoryhelpwindow.h"
#include "simulator/exercisealertwindow.h"
#include "simulator/exerciselistwindow.h"
#include "simulator/filterexercisewindow.h"
#include "training/bousystemwindow.h"
#include "training/eightoptionquestionwindow.h"
#include "training/formulaquestionwindow.h"
#include "training/fouroptionquestionwindow.h"
#include "training/multipleanswerquestionwindow.h"
#include "training/picturequestionwindow.h"
#include "training/questionlistwindow.h"
#include "training/shortthreeoptionquestionwindow.h"
#include "training/sixoptionquestionwindow.h"
#include "training/threeoptionquestionwindow.h"
#include "training/trainingcategorywindow.h"
#include "training/trainingrulesetwindow.h"

namespace aos::windows {
namespace {

// The designed name of every window, which is its objectName and what the system and the
// tests find it by, and the class that builds it; in start-up order.
constexpr WindowClass s_startupTable[] = {
    {"TForm1", create<TitleWindow>},
    {"Tukraine_dialog", create<MainMenuWindow>},
    {"TForm2", create<QuestionListWindow>},
    {"TBasic_Dialog6", create<SixOptionQuestionWindow>},
    {"TPasswordDlg", create<ExamPasswordWindow>},
    {"TForm5", create<ContinueWindow>},
    {"TForm6", create<ResultsWindow>},
    {"TForm7", create<TrainingRuleSetWindow>},
    {"TForm8", create<ReferenceWindow>},
    {"TForm12", create<TrainingCategoryWindow>},
    {"TPasswordDlg1", create<ResultsPasswordWindow>},
    {"THelp1", create<MainMenuHelpWindow>},
    {"THelp2", create<TrainingCategoryHelpWindow>},
    {"TForm17", create<ExamCategoryWindow>},
    {"TForm18", create<ExamRuleSetWindow>},
    {"TForm19", create<ExamineeWindow>},
    {"THelp3", create<ExamCategoryHelpWindow>},
    {"THelp4", create<ExamineeHelpWindow>},
    {"THelp5", create<AnsweringHelpWindow>},
    {"TForm9", create<RegistrationHelpWindow>},
    {"THelp_g", create<GeneralHelpWindow>},
    {"TForm24", create<BouSystemWindow>},
    {"Tform25", create<FilterExerciseWindow>},
    {"exerciseListWindow", create<ExerciseListWindow>},
    {"TForm15", create<ExerciseAlertWindow>},
    {"TBasic_Dialog8", create<EightOptionQuestionWindow>},
    {"TAboutUs", create<AboutWindow>},
    {"TBasic_Dialog3", create<ThreeOptionQuestionWindow>},
    {"TBasic_Dialog4", create<FourOptionQuestionWindow>},
    {"TBasic_Dialog3_short", create<ShortThreeOptionQuestionWindow>},
    {"TPicture_Dialog3", create<PictureQuestionWindow>},
    {"TControl_Dialog", create<SixOptionExamWindow>},
    {"TControl_dialog8", create<EightOptionExamWindow>},
    {"TControl_Dialog4", create<FourOptionExamWindow>},
    {"TControl_Dialog3", create<ThreeOptionExamWindow>},
    {"TControl_Dialog3_short", create<ShortThreeOptionExamWindow>},
    {"TPicture_Dialog3_control", create<PictureExamWindow>},
    {"TBasic_Dialog6_multy", create<MultipleAnswerQuestionWindow>},
    {"TForm37", create<EmptyWindow>},
    {"TBasic_Dialog6_equation", create<FormulaQuestionWindow>},
};

} // namespace

// Returns a view of the static array, which lives for the whole program, so the span never
// outlives its data. Its first entry, TForm1, becomes the main window of a WindowSet built from
// it.
std::span<const WindowClass> startupTable()
{
    return s_startupTable;
}

// The member initializers run in the order the members are declared, not the order written here.
// m_archiving takes *m_session, so the session member must stay declared before it. The registry,
// which builds the windows, must stay declared last.
WindowSet::WindowSet(std::span<const WindowClass> table)
    : m_session(std::make_unique<exam::Session>())
    , m_archiving(std::make_unique<ExamArchiving>(*m_session))
    , m_windows(std::make_unique<WindowRegistry>(table))
{
    // A question the analysis flags opens in the bank editor, which the analysis cannot reach.
    analysisview::setQuestionEditorOpener([](const QString &bankPath, qint64 place, QWidget *parent) {
        // The analysis counts places from 1 and the editor counts rows from 0. For example, place
        // 1 opens row 0 and place 12 opens row 11. The place is narrowed to int for the editor.
        editor::BankEditorWindow::openAt(bankPath, int(place - 1), parent);
    });
}

// Members go in reverse order: the windows first, as they may refer to the session to the end.
WindowSet::~WindowSet()
{
    // Installs an empty opener, so the analysis holds no route into the bank editor once the set
    // that installed it is gone.
    analysisview::setQuestionEditorOpener({});
}

} // namespace aos::windows

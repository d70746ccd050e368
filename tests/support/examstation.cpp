/*
 * Sets up and takes down what an exam-station test uses: a table of window classes, a temporary
 * working directory, a recording interaction and a WindowSet built from the table. setUpStation
 * has to run first, because restartStation rebuilds the windows from the table it stores. Teardown
 * destroys the windows, then the recorder, then the directory, and the exam lock is released at
 * each stage.
 */
#include "support/examstation.h"

#include "control/continuewindow.h"
#include "control/exampasswordwindow.h"
#include "control/examwindows.h"
#include "exam/examlock.h"
#include "training/questionlistwindow.h"

#include <QFile>

#include <algorithm>
#include <string_view>

namespace aos::test {
namespace {

using windows::create;

// The four-option exams' windows first, so that they are a part of the whole table.
const windows::WindowClass kExamWindows[] = {
    {"TForm2", create<QuestionListWindow>},
    {"TPasswordDlg", create<ExamPasswordWindow>},
    {"TForm5", create<ContinueWindow>},
    {"TControl_Dialog4", create<FourOptionExamWindow>},
    {"TControl_Dialog", create<SixOptionExamWindow>},
    {"TControl_dialog8", create<EightOptionExamWindow>},
    {"TControl_Dialog3", create<ThreeOptionExamWindow>},
    {"TControl_Dialog3_short", create<ShortThreeOptionExamWindow>},
    {"TPicture_Dialog3_control", create<PictureExamWindow>},
};
// This is the length of the leading four-option part of kExamWindows, so it has to change whenever
// the order of that table changes.
constexpr std::size_t kFourOptionExamWindows = 4;

bool holdsPictureWindow(std::span<const windows::WindowClass> table)
{
    return std::any_of(table.begin(), table.end(), [](const windows::WindowClass &row) {
        // designedName is a C string, so it is wrapped in string_view to compare by text rather
        // than by pointer.
        return std::string_view(row.designedName) == "TPicture_Dialog3_control";
    });
}

QByteArray blankPicture()
{
    // AOS_DATA_DIR is a path fixed at build time. When clean.bmp cannot be opened, readAll gives
    // an empty picture.
    QFile blank(QStringLiteral(AOS_DATA_DIR "/clean.bmp"));
    blank.open(QIODevice::ReadOnly);
    return blank.readAll();
}

} // namespace

std::span<const windows::WindowClass> examWindows()
{
    return kExamWindows;
}

std::span<const windows::WindowClass> fourOptionExamWindows()
{
    // first() takes the front of the table, which is why the four-option windows have to lead it.
    return examWindows().first(kFourOptionExamWindows);
}

void ExamStationTest::setUpStation(std::span<const windows::WindowClass> windows)
{
    m_table = windows;
    // Releasing the lock before the new directory is made clears any lock that an earlier test
    // left behind.
    examlock::release();
    m_directory = std::make_unique<WorkingDirectory>();
    if (holdsPictureWindow(windows))
        m_directory->write("clean.bmp", blankPicture());
    m_user = std::make_unique<RecordingInteraction>();
    m_windows = std::make_unique<windows::WindowSet>(windows);
}

void ExamStationTest::tearDownStation()
{
    m_windows.reset();
    m_user.reset();
    examlock::release();
    m_directory.reset();
}

void ExamStationTest::restartStation()
{
    // The old windows go before the lock is released and the new set is built. The working
    // directory and the recorder are kept, so the restarted run sees the same files.
    m_windows.reset();
    examlock::release();
    m_windows = std::make_unique<windows::WindowSet>(m_table);
}

} // namespace aos::test

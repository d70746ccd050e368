#pragma once

#include "app/windowset.h"
#include "support/recordinginteraction.h"
#include "support/workingdirectory.h"

#include <QObject>

#include <memory>
#include <span>

namespace aos::test {

// The windows of an exam: the question list, the access code window, the continue window and
// every exam window.
std::span<const windows::WindowClass> examWindows();
// The same with the four-option exam window alone, for exams of four-option questions.
std::span<const windows::WindowClass> fourOptionExamWindows();

// The base of the tests that run exams through their windows, as on an exam station: each
// test function gets a fresh working directory (with the blank picture the picture exam
// window loads, when it is among the windows), a recorder of what the user is told and
// answers, and the exam windows, and no exam lock is held before or after it.
class ExamStationTest : public QObject
{
protected:
    // For init() and cleanup().
    void setUpStation(std::span<const windows::WindowClass> windows = examWindows());
    void tearDownStation();
    // A new run on the same files, as after a power cut: the windows and the exam session
    // are made anew and the lock of the run before is gone.
    void restartStation();

    std::unique_ptr<WorkingDirectory> m_directory;
    std::unique_ptr<RecordingInteraction> m_user;
    std::unique_ptr<windows::WindowSet> m_windows;

private:
    std::span<const windows::WindowClass> m_table;
};

} // namespace aos::test

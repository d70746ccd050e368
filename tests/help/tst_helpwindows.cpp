/*
 * Opens each help and about window the way the program's openers do: a fresh instance owned by a
 * parent widget and shown modally. The tests check object names, captions, label text, closing by
 * button or Escape, and that each instance is destroyed. Constructors are passed as WindowFactory
 * values, so one data table serves several tests. GeneralHelpWindow reads help.rtf from the
 * working directory when it is built, so each test writes that file first, or leaves it out, and
 * watches RecordingInteraction for reported errors and messages.
 */
#include "help/aboutwindow.h"
#include "help/answeringhelpwindow.h"
#include "help/examcategoryhelpwindow.h"
#include "help/examineehelpwindow.h"
#include "help/generalhelpwindow.h"
#include "help/mainmenuhelpwindow.h"
#include "help/referencewindow.h"
#include "help/registrationhelpwindow.h"
#include "help/trainingcategoryhelpwindow.h"
#include "support/recordinginteraction.h"
#include "support/screenshots.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"
#include "widgets/modal.h"
#include "widgets/picturebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

using namespace aos;

using aos::test::RecordingInteraction;
using aos::test::WorkingDirectory;
using WindowFactory = std::function<QWidget *(QWidget *owner)>;
// Registers the factory type with the meta-type system so QTest can keep it in a data column and
// QFETCH can read it back.
Q_DECLARE_METATYPE(WindowFactory)

namespace {

// Collects the text of every QLabel under the window, in findChildren order, so the texts of two
// openings can be compared.
QStringList labelTexts(const QWidget &window)
{
    QStringList texts;
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

// Opens a new instance owned by `owner` modally, as the openers do, and closes it with its
// close button. Returns the texts it showed.
QStringList openAndClose(QWidget *owner, const WindowFactory &create, const QString &closeButton, bool *closed)
{
    // The zero-delay timer only fires once showModal is running its event loop, so the labels are
    // read and the close button is clicked while the window is on screen. If no button has that
    // name, the click is skipped. After showModal returns, closed records whether the window hid,
    // and unique_ptr deletes the window when the function returns.
    std::unique_ptr<QWidget> window(create(owner));
    QStringList texts;
    QTimer::singleShot(0, window.get(), [&] {
        texts = labelTexts(*window);
        if (auto *button = window->findChild<QAbstractButton *>(closeButton))
            QTest::mouseClick(button, Qt::LeftButton);
    });
    aos::showModal(window.get());
    *closed = !window->isVisible();
    return texts;
}

// Rich text for the help file; cp1251 bytes stand for "Справка".
const QByteArray helpRtf = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}"
                           "\\f0 \\'d1\\'ef\\'f0\\'e0\\'e2\\'ea\\'e0 ABC\\par}";

} // namespace

class TestHelpWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensTwiceWithTheSameText_data();
    void opensTwiceWithTheSameText();
    void generalHelpShowsTheHelpFileAsItIsNow();
    void generalHelpWithoutTheFileReportsAndOpensEmpty();
    void referencePictureShowsTheContactMessage();
    void escapeCloses_data();
    void escapeCloses();
    void generalHelpOpensAtTheTopAndWraps();
    void sampleHelpTellsWhatTheSystemDoesNow();
};

void TestHelpWindows::opensTwiceWithTheSameText_data()
{
    // Columns hold the factory, the expected object name and caption, the object name of the close
    // button, and one string that must be among the label texts.
    QTest::addColumn<WindowFactory>("create");
    QTest::addColumn<QString>("designedName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("closeButton");
    QTest::addColumn<QString>("sampleText");

    QTest::newRow("THelp1") << WindowFactory([](QWidget *o) { return new MainMenuHelpWindow(o); }) << "THelp1"
                            << "    Помощь..."
                            << "BitBtn1"
                            << "Просмотр результатов Контроля знаний";
    QTest::newRow("THelp2") << WindowFactory([](QWidget *o) { return new TrainingCategoryHelpWindow(o); }) << "THelp2"
                            << "2000"
                            << "BitBtn1"
                            << "например \"Инженер ХЦ\".";
    QTest::newRow("THelp3") << WindowFactory([](QWidget *o) { return new ExamCategoryHelpWindow(o); }) << "THelp3"
                            << "2000"
                            << "BitBtn1"
                            << "Подробнее - в Руководстве по эксплуатации программы.";
    QTest::newRow("THelp4") << WindowFactory([](QWidget *o) { return new ExamineeHelpWindow(o); }) << "THelp4"
                            << "2000"
                            << "BitBtn1"
                            << "обучаемых в файл \"bou_surname.txt\".";
    QTest::newRow("THelp5") << WindowFactory([](QWidget *o) { return new AnsweringHelpWindow(o); }) << "THelp5"
                            << ""
                            << "BitBtn1"
                            << "и нажмите кнопку \"ОТВЕТ\".";
    QTest::newRow("TForm8") << WindowFactory([](QWidget *o) { return new ReferenceWindow(o); }) << "TForm8"
                            << "                   Справка..."
                            << "BitBtn1"
                            << "Нажимать можно и Нужно всюду";
    QTest::newRow("TForm9") << WindowFactory([](QWidget *o) { return new RegistrationHelpWindow(o); }) << "TForm9"
                            << "2000"
                            << "BitBtn1"
                            << "Генератора случайных чисел.";
    // The about window is closed by OKButton; every other row uses BitBtn1.
    QTest::newRow("TAboutUs") << WindowFactory([](QWidget *o) { return new AboutWindow(o); }) << "TAboutUs"
                              << "AboutUs"
                              << "OKButton"
                              << "ОБУЧАЮЩАЯ СИСТЕМА";
}

void TestHelpWindows::opensTwiceWithTheSameText()
{
    QFETCH(WindowFactory, create);
    QFETCH(QString, designedName);
    QFETCH(QString, caption);
    QFETCH(QString, closeButton);
    QFETCH(QString, sampleText);

    QWidget owner;
    owner.show();
    {
        // This block builds and destroys one instance only to check its object name and caption,
        // before any modal run.
        std::unique_ptr<QWidget> window(create(&owner));
        QCOMPARE(window->objectName(), designedName);
        QCOMPARE(window->windowTitle(), caption);
    }
    bool firstClosed = false;
    bool secondClosed = false;
    // Two full open-and-close cycles must show the same label texts, so opening one instance must
    // change nothing the next instance shows.
    const QStringList first = openAndClose(&owner, create, closeButton, &firstClosed);
    const QStringList second = openAndClose(&owner, create, closeButton, &secondClosed);
    QVERIFY(firstClosed);
    QVERIFY(secondClosed);
    QVERIFY(first.contains(sampleText));
    QCOMPARE(second, first);
    QVERIFY(owner.findChildren<QDialog *>().isEmpty()); // each instance was destroyed
}

void TestHelpWindows::generalHelpShowsTheHelpFileAsItIsNow()
{
    WorkingDirectory directory;
    directory.write(QStringLiteral("help.rtf"), helpRtf);
    RecordingInteraction user;
    QWidget owner;
    bool closed = false;
    QString shown;
    // The factory reads helpText right after construction, so shown holds what the constructor
    // loaded. The same factory runs again on each opening.
    const WindowFactory create = [&](QWidget *o) {
        auto *help = new GeneralHelpWindow(o);
        shown = help->helpText->toPlainText();
        return help;
    };
    openAndClose(&owner, create, QStringLiteral("BitBtn1"), &closed);
    QVERIFY(closed);
    QCOMPARE(shown.trimmed(), "Справка ABC");

    // Edited between two openings: the next window shows the new content.
    directory.write(QStringLiteral("help.rtf"), QByteArray(helpRtf).replace("ABC", "XYZ"));
    // Reusing create overwrites shown with the second instance's text.
    openAndClose(&owner, create, QStringLiteral("BitBtn1"), &closed);
    QCOMPARE(shown.trimmed(), "Справка XYZ");
    // Neither opening may report an error.
    QVERIFY(user.errors.isEmpty());
}

void TestHelpWindows::generalHelpWithoutTheFileReportsAndOpensEmpty()
{
    WorkingDirectory directory;
    RecordingInteraction user;
    QWidget owner;
    bool opened = false;
    // The missing file is reported during construction, before the window is shown. The window
    // must still open, visible, with empty text and its usual caption.
    GeneralHelpWindow help(&owner);
    QCOMPARE(user.errors, QStringList{"Cannot open file help.rtf"});
    // Fires inside the modal loop: it records whether the window is visible and clicks BitBtn1 to
    // end the loop.
    QTimer::singleShot(0, &help, [&] {
        opened = help.isVisible();
        QTest::mouseClick(help.findChild<QAbstractButton *>("BitBtn1"), Qt::LeftButton);
    });
    aos::showModal(&help);
    QVERIFY(opened);
    QVERIFY(help.helpText->toPlainText().isEmpty());
    QCOMPARE(help.windowTitle(), "Help_g");
}

void TestHelpWindows::referencePictureShowsTheContactMessage()
{
    RecordingInteraction user;
    ReferenceWindow reference;
    reference.show();
    // Clicking the contact picture must produce exactly one message, the one
    // ReferenceWindow::contactMessage returns, and must leave the window open.
    QTest::mouseClick(reference.contactPicture, Qt::LeftButton);
    QCOMPARE(user.messages, QStringList{ReferenceWindow::contactMessage()});
    QVERIFY(reference.isVisible());
}

void TestHelpWindows::escapeCloses_data()
{
    // Reuses every row of the first table and adds the general help window. Only the create column
    // is read by escapeCloses.
    opensTwiceWithTheSameText_data();
    QTest::newRow("THelp_g") << WindowFactory([](QWidget *o) { return new GeneralHelpWindow(o); }) << "THelp_g"
                             << "Help_g"
                             << "BitBtn1"
                             << "";
}

void TestHelpWindows::escapeCloses()
{
    QFETCH(WindowFactory, create);

    WorkingDirectory directory;
    // Written so the GeneralHelpWindow row opens without reporting a missing file.
    directory.write(QStringLiteral("help.rtf"), helpRtf);
    QWidget owner;
    std::unique_ptr<QWidget> window(create(&owner));
    window->show();
    // Escape is sent only once the window is exposed, so the key goes to a window on screen; it
    // must hide that window.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

void TestHelpWindows::generalHelpOpensAtTheTopAndWraps()
{
    WorkingDirectory directory;
    // Sixty paragraphs, each with its phrase repeated twelve times, give text taller and wider
    // than the window. Without wrapping, both scroll bars would have room to move.
    QByteArray longHelp = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 ";
    for (int paragraph = 0; paragraph < 60; ++paragraph)
        longHelp += QByteArray("Paragraph ") + QByteArray::number(paragraph)
                    + QByteArray(" of the help text,").repeated(12) + "\\par ";
    longHelp += "}";
    directory.write(QStringLiteral("help.rtf"), longHelp);

    GeneralHelpWindow help;
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    // Lets layout run so the scroll-bar ranges match the shown size before they are read.
    QApplication::processEvents();
    QCOMPARE(help.helpText->lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(help.helpText->horizontalScrollBar()->maximum(), 0); // nothing to scroll sideways
    QCOMPARE(help.helpText->verticalScrollBar()->value(), 0);
    QVERIFY(help.helpText->verticalScrollBar()->maximum() > 0);
    QVERIFY(help.helpText->cursorForPosition(QPoint(5, 5)).position() < 20); // the first words in view
}

void TestHelpWindows::sampleHelpTellsWhatTheSystemDoesNow()
{
    WorkingDirectory directory;
    // Copies the help.rtf kept in the data folder into the working directory, which is where the
    // window reads it from.
    QFile sample(QStringLiteral(AOS_DATA_DIR "/help.rtf"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    directory.write(QStringLiteral("help.rtf"), sample.readAll());
    RecordingInteraction user;
    GeneralHelpWindow help;
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    test::saveScreenshot(&help, QStringLiteral("GeneralHelpWindow-sample"));
    QVERIFY(user.errors.isEmpty());
    const QString text = help.helpText->toPlainText();
    // Each topic of the current program must appear, in any letter case.
    for (const QString part : {"Редактор вопросов", "Продолжение прерванного экзамена", "Архив экзаменов",
                               "Протокол экзамена", "Сохранить в PDF", "GIFT и Moodle XML", "«Отмена» (или Esc)"})
        QVERIFY2(text.contains(part, Qt::CaseInsensitive), qPrintable(part));
    // What it no longer is: banks made by hand only, a log kept only until the next exam, the
    // examinee's name in the continue window.
    for (const QString stale : {"в любом текстовом редакторе", "Протокол сохраняется до начала следующего экзамена",
                                "Окно продолжения показывает фамилию"})
        QVERIFY2(!text.contains(stale), qPrintable(stale));
    // QTextEdit::find moves the cursor to the heading and scrolls it into view, so the second
    // screenshot shows that section.
    QVERIFY(help.helpText->find(QStringLiteral("8. Редактор вопросов")));
    test::saveScreenshot(&help, QStringLiteral("GeneralHelpWindow-sample-editor"));
}

AOS_TEST_MAIN(TestHelpWindows)
#include "tst_helpwindows.moc"

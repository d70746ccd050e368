/*
 * Builds and reads the name-and-days controls. nameAndDaysFilter() creates them as children of the
 * window, keeps each date edit disabled until its check box is ticked, and binds the Find key to
 * the name edit. addTo() places them in a window's row, and filter() turns their current state
 * into an ExamFilter for the store.
 */
#include "archivewindow/nameanddaysfilter.h"

#include "widgets/formkit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

namespace aos {

using form::named;

archive::ExamFilter NameAndDaysFilter::filter() const
{
    archive::ExamFilter chosen;
    // The name is trimmed, so a name made only of spaces becomes empty.
    chosen.name = nameEdit->text().trimmed();
    // An unticked box leaves that end of the range unset, whatever date its edit shows.
    if (fromCheck->isChecked())
        chosen.from = fromDateEdit->date();
    if (toCheck->isChecked())
        chosen.to = toDateEdit->date();
    return chosen;
}

QLabel *NameAndDaysFilter::addTo(QHBoxLayout *row, int nameStretch, int gap) const
{
    // The days caption takes the name edit's parent, so it is owned by the same window as the
    // controls made in nameAndDaysFilter().
    QWidget *window = nameEdit->parentWidget();
    auto *daysCaption = new QLabel(QStringLiteral("Дата сдачи:"), window);
    row->addWidget(nameCaption);
    row->addWidget(nameEdit, nameStretch);
    row->addSpacing(gap);
    row->addWidget(daysCaption);
    row->addWidget(fromCheck);
    row->addWidget(fromDateEdit);
    row->addWidget(toCheck);
    row->addWidget(toDateEdit);
    return daysCaption;
}

NameAndDaysFilter nameAndDaysFilter(QWidget *window, QDate firstDay)
{
    NameAndDaysFilter made;
    // The ampersand makes Ф the mnemonic letter; through the buddy set below, it moves the focus
    // to the name edit.
    made.nameCaption = new QLabel(QStringLiteral("&Ф.И.О.:"), window);
    made.nameEdit = named(new QLineEdit(window), QLatin1StringView("nameFilterEdit"));
    made.nameEdit->setPlaceholderText(QStringLiteral("часть фамилии, имени или отчества"));
    made.nameEdit->setClearButtonEnabled(true);
    made.nameCaption->setBuddy(made.nameEdit);
    made.fromCheck = named(new QCheckBox(QStringLiteral("&с"), window), QLatin1StringView("fromCheck"));
    made.toCheck = named(new QCheckBox(QStringLiteral("&по"), window), QLatin1StringView("toCheck"));
    made.fromDateEdit = named(new QDateEdit(firstDay, window), QLatin1StringView("fromDateEdit"));
    made.toDateEdit = named(new QDateEdit(QDate::currentDate(), window), QLatin1StringView("toDateEdit"));
    for (auto [check, edit] :
         {std::pair{made.fromCheck, made.fromDateEdit}, std::pair{made.toCheck, made.toDateEdit}}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // The edits start disabled to match their unticked boxes, and the toggled connection keeps
        // each edit in step with its box after that.
        edit->setEnabled(false);
        QObject::connect(check, &QCheckBox::toggled, edit, &QWidget::setEnabled);
    }
    auto *find = new QShortcut(QKeySequence::Find, window);
    // Selecting all lets new typing replace the old name at once. The edit is the connection's
    // context, so the connection ends when the edit is destroyed.
    QObject::connect(find, &QShortcut::activated, made.nameEdit, [edit = made.nameEdit] {
        edit->setFocus(Qt::ShortcutFocusReason);
        edit->selectAll();
    });
    return made;
}

} // namespace aos

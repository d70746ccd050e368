#pragma once

#include "analysis/staffsettings.h"

#include <QDialog>
#include <QList>

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace aos::analysisview {

// The pass mark and re-examination interval of each staff category, kept in the archive.
// Saving asks the access code again: the window is open to whoever found it open.
class CategorySettingsDialog : public QDialog
{
    Q_OBJECT

public:
    // Throws AppError when the archive's settings cannot be read.
    explicit CategorySettingsDialog(archive::ArchiveLocation location, QWidget *parent = nullptr);

    // The settings as the fields hold them, in the order of the categories.
    QList<analysis::StaffSettings> editedSettings() const;
    // Saves the changed categories when `code` is the access code and closes; else tells so
    // and stays. Throws AppError when the archive cannot be written.
    void save();

    QList<QDoubleSpinBox *> passMarkBoxes;
    QList<QSpinBox *> intervalBoxes;
    QLineEdit *accessCodeEdit;
    QPushButton *saveButton;
    QPushButton *cancelButton;

private:
    archive::ArchiveLocation m_location;
    QList<analysis::StaffSettings> m_stored;
};

} // namespace aos::analysisview

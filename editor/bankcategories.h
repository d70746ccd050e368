#pragma once

#include <QList>
#include <QString>

namespace aos::editor {

// The banks the training and exam windows open, by the category they serve.
struct BankCategory
{
    QString caption;
    QString fileName; // in the working directory
};

QList<BankCategory> bankCategories();

} // namespace aos::editor
